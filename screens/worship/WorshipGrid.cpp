/*
 * Shows one worship message as a line that can fade and grow in, fade out and react to taps on its
 * links. Init finds the widgets and must come before the show and hide calls. NormalShow stores
 * the record, and later taps take their user and tablet ids from it. Fades run as routines owned
 * by the line, so a new fade or the line's destruction can stop them.
 */
#include "screens/worship/WorshipGrid.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "screens/worship/EnterGroupTablet.h"
#include "screens/worship/TextNameClickEventArgs.h"
#include "screens/worship/WorshipMessageMarkup.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/Text_Link.h"

namespace hall {

void WorshipGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    engine::Node& node = GetNode();
    canvasGroup = node.GetComponent<engine::CanvasGroup>();
    // Fades need a CanvasGroup, so one is added when the prefab has none.
    if (!canvasGroup) {
        canvasGroup = &node.AddComponent<engine::CanvasGroup>();
    }
    img = node.GetComponent<engine::Image>();
    txtShow = node.GetComponentInChildren<Text_Link>(true);
    if (txtShow) {
        txtShow->RegisterCallBack([this](const std::string& state) { DealTextClick(state); });
    }
}

void WorshipGrid::NormalShow(const WorshipMessageRecordsItem& record) {
    cMsgRecodrsItem = record;
    if (txtShow) {
        txtShow->SetText(WorshipMessageMarkup(record));
    }
}

// Sets the starting alpha at once. On an inactive line it stops there: no routine starts and
// callBack is not run.
void WorshipGrid::Fade(float from, float to, CallBack<> callBack) {
    canvasGroup->SetAlpha(from);
    if (!GetNode().ActiveInHierarchy()) {
        return;
    }
    auto& routines = GameEntry::Routines();
    // Two fades running together would both write the alpha.
    routines.StopAll(this);
    routines.Start(this, UIExtension::FadeToAlpha(*canvasGroup, to, kFadeTime, std::move(callBack)));
}

void WorshipGrid::Show(const WorshipMessageRecordsItem& record) {
    NormalShow(record);
    if (!canvasGroup || !GetNode().ActiveInHierarchy()) {
        return;
    }
    Fade(0, 1, {});
    engine::Node& node = GetNode();
    node.SetLocalScale(glm::vec3(0));
    // Ends a scale tween left from an earlier Show before starting from zero again. Growing takes
    // 0.3 s and fading 0.5 s, so the line reaches full size first.
    GameEntry::Tween().Kill(&node);
    GameEntry::Tween().DOScale(node, glm::vec3(1), kScaleTime);
}

void WorshipGrid::ShowTxt(const WorshipMessageRecordsItem& record) {
    Show(record);
    GetNode().SetAsLastSibling();
}

void WorshipGrid::SetTex(std::shared_ptr<const engine::Sprite> spr) {
    if (img) {
        img->SetSprite(std::move(spr));
    }
}

void WorshipGrid::Hide(CallBack<> callBack) {
    if (canvasGroup) {
        Fade(1, 0, std::move(callBack));
    }
}

// The state is the link's tag: "name" acts only if the record allows clicks, "pw" acts regardless,
// and other tags do nothing.
void WorshipGrid::DealTextClick(const std::string& state) {
    if (state == "name") {
        if (cMsgRecodrsItem.isClick) {
            GameEntry::Event().Fire(this, TextNameClickEventArgs::Create(cMsgRecodrsItem.userId));
        }
    } else if (state == "pw") {
        OnGroupTabletWorship(cMsgRecodrsItem.groupTabletId);
    }
}

void WorshipGrid::OnGroupTabletWorship(const std::string& groupTabletId) {
    RequestRecord<GroupTabletResult>(VisitSender(),
                                     api::GroupTabletGetById(groupTabletId, GameEntry::UserInfo().StID), {},
                                     [](GroupTabletResult result) {
                                         EnterGroupTablet(std::move(result));
                                         UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::MainUI);
                                     });
}

void WorshipGrid::OnDestroy() {
    // A line destroyed mid-fade must not be touched by its fade again (its scale tween ends by
    // itself with the node). At shutdown the runner may already be gone with the registry.
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(this);
    }
}

}  // namespace hall
