/*
 * Copies the shown fields of a table row by position, so the values must follow the member order
 * of the structs.
 */
#include "screens/worship/GoodsGridData.h"

#include "core/DRItem.h"

namespace hall {

GoodsGridData GoodsGridData::FromItem(const DRItem& row, bool isZP) {
    return {row.Id, row.DesignName, row.AssetName, row.Cont, isZP};
}

LampGridData LampGridData::FromItem(const DRItem& row) {
    return {row.Id, row.DesignName, std::string(), row.AssetName, row.Cont};
}

}  // namespace hall
