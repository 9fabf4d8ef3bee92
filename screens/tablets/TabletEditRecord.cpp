/*
 * Builds an edit record from a tablet's details by copying its fields and turning its birth and
 * death dates into text.
 */
#include "screens/tablets/TabletEditRecord.h"

namespace hall {

std::string TabletEditRecord::EditDate(const TimeData& date) {
    if (date.type != 1) {
        return "";
    }
    // Month and day are not padded to two digits.
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

TableCreate TabletEditRecord::From(const TabletDetatilsTabletsItem& tablet) {
    TableCreate edit;
    edit.biography = tablet.biography;
    edit.birthTime = EditDate(tablet.birthData);
    edit.deathTime = EditDate(tablet.dieData);
    // An entry takes just the id and address of its picture, and the order of the pictures is
    // kept.
    for (const ImgInfo& image : tablet.images) {
        edit.imageList.push_back({image.imageId, image.imageUrl});
    }
    edit.name = tablet.name;
    edit.relation = tablet.relation;
    edit.relationKey = tablet.relationKey;
    edit.stId = tablet.stId;
    edit.tabletItemId = tablet.tabletItemId;
    return edit;
}

}  // namespace hall
