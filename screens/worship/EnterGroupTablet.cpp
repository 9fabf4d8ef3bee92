/*
 * Stores the answer as the visit's group tablet and empties the selection before telling the hall,
 * so OnUserEnter runs against the new state.
 */
#include "screens/worship/EnterGroupTablet.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "hall/House.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void EnterGroupTablet(GroupTabletResult result) {
    UserInfoCompoent& state = GameEntry::UserInfo();
    state.groupResult = std::move(result);
    state.RemoveAllTabletGrid();
    if (state.CHouse) {
        state.CHouse->OnUserEnter();
    }
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BuyUI);
}

}  // namespace hall
