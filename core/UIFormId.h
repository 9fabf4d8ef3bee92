#pragma once

#include <cstdint>

namespace hall {

// Screen identifiers; each value is a row id of the "UIForm" table.
enum class UIFormId : uint8_t {
    Undefined = 0,
    StartUI = 1,
    WorshipChoice = 101,
    SingleWorshipCreate = 102,
    MultipleWorshipCreate = 103,
    MainUI = 104,
    BuyUI = 105,
    FirePujaUI = 106,
    WishesUI = 107,
    XxUI = 108,
    ActivityUI = 109,
    TabletUI = 110,
    DesUI = 111,
    RoleCreate = 112,
    GetPhoto = 201,
    Popup = 202,
    BagUI = 203,
};

}  // namespace hall
