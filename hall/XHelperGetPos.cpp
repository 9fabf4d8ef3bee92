/*
 * Picks the anchor list for an item directly from its row and lets the visit's House find a place
 * in it. The tests run from the most specific to the least, and what matches none goes to the
 * table list.
 */
#include "core/GameEntry.h"
#include "core/XHelper.h"
#include "hall/House.h"
#include "hall/HouseGridTra.h"
#include "hall/PropArg.h"
#include "state/UserInfoCompoent.h"

namespace hall {

GetPosArg XHelper::GetPos(const DRItem& item) {
    UserInfoCompoent& state = GameEntry::UserInfo();
    const House* house = state.CHouse;
    const HouseGridTra* grid = state.HouseGridTra.get();
    // This answer needs neither hall nor grid, so it comes before the null test.
    if (item.DesignType == "上香") {
        return {true, glm::vec3(0)};
    }
    if (!house || !grid) {
        return {};
    }
    if (item.DesignName == "全猪" || item.DesignName == "全羊") {
        return house->GetPos(grid->QZY, item.Id);
    }
    if (item.DesignType == "点烛") {
        return house->GetPos(grid->LaZhu, item.Id);
    }
    if (item.DesignType == "长明灯") {
        return house->GetPos(grid->ChangMingDeng, item.Id);
    }
    if (item.DesignType == "花圈") {
        return house->GetPos(grid->HuaQuan, item.Id);
    }
    if (item.DesignType == "花篮") {
        return house->GetPos(grid->HuaLan, item.Id);
    }
    if (item.DesignType == "鲜花") {
        return house->GetPos(grid->HPos, item.Id);
    }
    // The type number is tested after the texts, so a row of type 5 with a known DesignType uses
    // that text's list.
    if (item.Type == 5) {
        return house->GetFirePos(grid->FPos);
    }
    return house->GetPos(grid->TPos, item.Id);
}

}  // namespace hall
