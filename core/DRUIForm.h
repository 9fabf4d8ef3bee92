#pragma once

#include <cstdint>
#include <string>

#include "core/DataRowBase.h"

namespace hall {

// A row of the form table "UIForm": which layout a screen id opens, in which UI group, how.
struct DRUIForm : DataRowBase<DRUIForm> {
    int32_t Id = 0;          // the UIFormId value
    std::string DesignName;  // designer's label only
    std::string AssetName;   // layout asset name
    std::string UIGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;

    template <class Self, class Visit>
    static void Fields(Self& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("DesignName", row.DesignName);
        visit("AssetName", row.AssetName);
        visit("UIGroupName", row.UIGroupName);
        visit("AllowMultiInstance", row.AllowMultiInstance);
        visit("PauseCoveredUIForm", row.PauseCoveredUIForm);
    }

    bool operator==(const DRUIForm&) const = default;
};

}  // namespace hall
