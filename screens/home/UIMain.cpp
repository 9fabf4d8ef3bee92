/*
 * Runs the main hall screen: its buttons, the music switch, the first-use guides, the hints and
 * the card of a person whose name is clicked. OnInit finds and wires the controls once, OnOpen
 * brings them in line with the shared user state, and OnClose clears the picks and hides guides
 * and hints. Guide progress is kept as stored flags, which the button handlers clear when the
 * guided step is taken. The worship list inside the form is driven by hand through the same three
 * stages.
 */
#include "screens/home/UIMain.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "backend/TabletApi.h"
#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/CameraEvents.h"
#include "hall/House.h"
#include "screens/home/FamilyTreeText.h"
#include "screens/worship/EnterGroupTablet.h"
#include "screens/worship/TextNameClickEventArgs.h"
#include "screens/worship/WorshipListShow.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"
#include "ui/UIPopup.h"

namespace hall {

void UIMain::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    itemBase = FindChild<WorshipListShow>("WorshipListShow");
    btn_toWorship = FindChild<engine::Button>("btn_toWorship");
    btn_create = FindChild<engine::Button>("btn_create");
    btn_choice = FindChild<engine::Button>("btn_choice");
    btn_Leave = FindChild<engine::Button>("btn_quit");
    g_music = FindChild<engine::Toggle>("tg_music");
    btn_share = FindChild<engine::Button>("btn_share");
    btn_bag = FindChild<engine::Button>("btn_bag");
    musicWarn = XFinder::FindNode(GetNode(), "musicWarn");
    traPop = XFinder::FindNode(GetNode(), "traPop");
    // These parts are looked up inside the card only and stay null without it, so later uses check
    // them.
    if (traPop) {
        txtPopName = FindChild<engine::Text>(*traPop, "txtPopName");
        txtPopDes = FindChild<engine::Text>(*traPop, "txtPopShow");
        imgPopRole = FindChild<engine::RawImage>(*traPop, "ImgPopRole");
    }
    btn_activity = FindChild<engine::Button>("btn_activity");
    guidePWWarn = XFinder::FindNode(GetNode(), "guidePWWarn");
    MaskGuide = XFinder::FindNode(GetNode(), "MaskGuide");
    if (MaskGuide) {
        MaskGuideCreate = XFinder::FindNode(*MaskGuide, "11");
        MaskGuideToWoroship = XFinder::FindNode(*MaskGuide, "13");
    }

    RegisterBtnListener(btn_Leave, [this] { OnBtnQuit(); });
    RegisterBtnListener(btn_choice, [this] { OnBtnChoice(); });
    RegisterBtnListener(btn_create, [this] { OnBtnCreate(); });
    RegisterBtnListener(btn_toWorship, [this] { OnBtnNewToWorship(); });
    RegisterBtnListener(btn_bag, [this] { OnBtnBag(); });
    RegisterBtnListener(btn_share, [this] { OnBtnShare(); });
    RegisterBtnListener(btn_activity, [this] { OnBtnActivity(); });
    if (g_music) {
        g_music->onValueChanged.AddListener([this](bool value) { OnMusicChanged(value); });
    }
    // The list gets its OnInit, OnOpen and OnClose from this form's own methods; leave one call
    // out and it misses that stage.
    if (itemBase) {
        itemBase->OnInit(userData);
    }
}

void UIMain::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    UserInfoCompoent& state = GameEntry::UserInfo();
    // Step 1, creating, is meant for the main user who has not yet done it; everybody else starts
    // at step 2, worship.
    guideShowIndex = state.IsMainUser() && state.GetLocalGuideValue(LocalKey::OneOpen) ? 1 : 2;

    const bool canCreate = state.CanCreate();
    SetActive(NodeOf(btn_create), !canCreate);
    if (btn_choice) {
        engine::Node& choice = btn_choice->GetNode();
        glm::vec3 position = choice.LocalPosition();
        position.x = canCreate ? 0.0f : 160.0f;
        choice.SetLocalPosition(position);
    }

    // Nothing here shows the balance, so the callback is empty; the refresh only updates the
    // stored wallet.
    state.RefreshUserWallet({});
    if (state.CHouse) {
        state.CHouse->isEnter = false;
    }
    state.IsGetGoods = false;

    if (itemBase) {
        itemBase->OnOpen(userData);
    }

    if (state.CHouse) {
        std::weak_ptr<bool> alive = m_alive;
        // Loading may outlast the form, hence the token. The hint is for visitors; the main user
        // is not shown it.
        state.CHouse->LoadPWBase([this, alive] {
            if (alive.expired() || GameEntry::UserInfo().IsMainUser()) {
                return;
            }
            ShowGuidePWWarn(kHintNoTablet);
        });
    }

    // The toggle's listener runs on a change: the first setting follows the music actually playing,
    // the second the stored wish.
    if (g_music) {
        g_music->SetIsOn(state.isPlayBg);
    }
    // The music notice goes before the guides. While ZOpen is set no guide appears; OnMusicChanged
    // clears the flag at the first change of the switch and then calls ShowDueGuide itself.
    if (state.GetLocalGuideValue(LocalKey::ZOpen)) {
        SetActive(musicWarn, true);
    } else {
        ShowDueGuide();
    }
    if (g_music) {
        g_music->SetIsOn(state.GetLocalGuideValue(LocalKey::MusicOpen));
    }

    engine::EventBus& bus = GameEntry::Event();
    bus.Fire(this, CameraPosEventArgs::Create(CamPos::Tablet));
    bus.Fire(this, CameraAcionEventArgs::Create(true));
    // Name clicks are heard only while this screen is open; OnClose drops the subscription.
    m_nameClick = engine::EventSubscription(
        bus, TextNameClickEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& e) {
            OnTextNameClick(static_cast<const TextNameClickEventArgs&>(e).UserID);
        });
}

// Shows at most one guide, the one whose step is current and whose flag is still set. With step 1
// and OneOpen already cleared, nothing is shown.
void UIMain::ShowDueGuide() {
    UserInfoCompoent& state = GameEntry::UserInfo();
    if (!MaskGuide) {
        return;
    }
    engine::Node* button = nullptr;
    engine::Node* picture = nullptr;
    if (guideShowIndex == 1 && state.GetLocalGuideValue(LocalKey::OneOpen)) {
        button = NodeOf(btn_create);
        picture = MaskGuideCreate;
    } else if (guideShowIndex == 2 && state.GetLocalGuideValue(LocalKey::ThreeOpen)) {
        button = NodeOf(btn_toWorship);
        picture = MaskGuideToWoroship;
    }
    if (!button) {
        return;
    }
    // The real button is moved into the mask, as its last child, so that the user presses it
    // there. The click handlers put it back under the form, and without that it would vanish
    // together with the mask.
    button->SetParent(*MaskGuide);
    button->SetAsLastSibling();
    MaskGuide->SetActive(true);
    SetActive(picture, true);
}

// Any change of the switch, by the user or by SetIsOn, ends up here. It settles a pending music
// notice first, then starts or stops the music and stores the wish for the next opening.
void UIMain::OnMusicChanged(bool value) {
    UserInfoCompoent& state = GameEntry::UserInfo();
    if (state.GetLocalGuideValue(LocalKey::ZOpen)) {
        SetActive(musicWarn, false);
        state.SetLocalGuideValue(LocalKey::ZOpen, false);
        ShowDueGuide();
    }
    if (value) {
        state.PlayBg();
        state.SetLocalGuideValue(LocalKey::MusicOpen, true);
    } else {
        state.StopBg();
        state.SetLocalGuideValue(LocalKey::MusicOpen, false);
    }
}

// Finishes the worship guide if it is still pending, checks that there is something to worship,
// and then asks the backend for a group tablet made of the picked ones.
void UIMain::OnBtnNewToWorship() {
    UserInfoCompoent& state = GameEntry::UserInfo();
    if (state.GetLocalGuideValue(LocalKey::ThreeOpen) && btn_toWorship) {
        btn_toWorship->GetNode().SetParent(GetNode());
        // Gives the button back its place among the form's children, which moving it into the mask
        // had lost.
        btn_toWorship->GetNode().SetSiblingIndex(2);
        SetActive(MaskGuideToWoroship, false);
        SetActive(MaskGuide, false);
        // Cleared before the checks below, so the guide counts as done even when the press ends in
        // a hint.
        state.SetLocalGuideValue(LocalKey::ThreeOpen, false);
    }
    // Two hints for two cases: no tablets at all gives kHintNoTablet, while three tablets with
    // none picked give kHintNoPick.
    if (state.TabletsCount == 0) {
        ShowGuidePWWarn(kHintNoTablet);
        return;
    }
    if (state.GetTabletGridCount() == 0) {
        ShowGuidePWWarn(kHintNoPick);
        return;
    }
    // The picked ids go into the request now, because OnClose empties the picks.
    const ApiRequest request =
        api::GroupTabletAdd(state.HallInfo.ancestralHallId, state.StID, state.PickedTabletIds());
    std::weak_ptr<bool> alive = m_alive;
    // The visit enters the group tablet even when this screen went meanwhile.
    RequestRecord<GroupTabletResult>(VisitSender(), request, {}, [this, alive](GroupTabletResult result) {
        EnterGroupTablet(std::move(result));
        if (!alive.expired()) {
            Close();
        }
    });
}

// Another user's press ends in a hint and leaves the guide flag alone. Otherwise the creation
// guide is finished, the creation form opened and this screen closed.
void UIMain::OnBtnCreate() {
    UserInfoCompoent& state = GameEntry::UserInfo();
    if (state.IsOtherUser()) {
        ShowGuidePWWarn(kHintMayNotCreate);
        return;
    }
    if (state.GetLocalGuideValue(LocalKey::OneOpen) && btn_create) {
        btn_create->GetNode().SetParent(GetNode());
        btn_create->GetNode().SetSiblingIndex(1);
        SetActive(MaskGuideCreate, false);
        SetActive(MaskGuide, false);
        state.SetLocalGuideValue(LocalKey::OneOpen, false);
        // Creation is done as a guide step, so the worship guide is the next one due.
        guideShowIndex = 2;
    }
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SingleWorshipCreate);
    Close();
}

void UIMain::OnBtnChoice() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TabletUI);
    Close();
}

// Unlike creating and choosing, this leaves the hall screen open underneath; the activity form
// releases the camera when it closes. The bag works the same way.
void UIMain::OnBtnActivity() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ActivityUI);
}

void UIMain::OnBtnBag() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BagUI);
}

void UIMain::OnBtnShare() {
    const UserInfoCompoent& state = GameEntry::UserInfo();
    const auto& user = state.HallInfo.userInfo;
    GameEntry::NativateCall().Share(state.GroupID, state.ShareSTID(),
                                    ShareContent(user.userName, user.surname), user.surname, std::nullopt);
}

void UIMain::OnBtnQuit() {
    PopupArgs args;
    args.Title = "提 示";
    args.Description = "亲，确定要退出祠堂空间吗？";
    // Leaving happens only in this callback, so the popup stands between the button and the exit.
    // It captures nothing and does not depend on this form still being there.
    args.callBack = [] { GameEntry::NativateCall().Back(); };
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::Popup, std::move(args));
}

// The index is a child's position: 1 leaves just the second child visible. An index beyond the
// children hides them all, though the panel itself still appears.
void UIMain::ShowGuidePWWarn(int index) {
    if (!guidePWWarn) {
        return;
    }
    for (size_t i = 0; i < guidePWWarn->ChildCount(); ++i) {
        guidePWWarn->Child(i)->SetActive(static_cast<int>(i) == index);
    }
    guidePWWarn->SetActive(true);
}

// Fetches the person's record first; the card opens only when the answer comes, and not if the
// form has gone by then.
void UIMain::OnTextNameClick(const std::string& userID) {
    RequestRecord<TabletUserInfo>(VisitSender(), api::GroupTabletTreeInfo(userID),
                                  AnswerTo::While(m_alive).Quietly(),
                                  [this](const TabletUserInfo& info) { ShowTreeInfo(info); });
}

void UIMain::ShowTreeInfo(const TabletUserInfo& info) {
    if (txtPopName) {
        txtPopName->SetText("<b>" + info.name + "</b>");
    }
    // Until this person's picture arrives (or without one) the frame's placeholder portrait shows,
    // not an empty square or the picture of the person shown before.
    if (imgPopRole) {
        imgPopRole->GetNode().SetActive(false);
    }
    if (!info.picture.empty()) {
        std::weak_ptr<bool> alive = m_alive;
        // The card does not wait for the portrait. A failed download leaves the placeholder
        // standing.
        DownLoadImg(info.picture, [this, alive](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
            if (isSuccess && texture && !alive.expired() && imgPopRole) {
                imgPopRole->SetTexture(std::move(texture));
                imgPopRole->GetNode().SetActive(true);
            }
        });
    }
    if (auto description = FamilyTreeDescription(info); description && txtPopDes) {
        txtPopDes->SetText(*description);
    }
    SetActive(traPop, true);
}

void UIMain::OnClose(bool isShutdown, const std::any& userData) {
    if (itemBase) {
        itemBase->OnClose(userData);
    }
    UserInfoCompoent& state = GameEntry::UserInfo();
    // Picks do not outlast the screen, so the next opening starts with none.
    state.RemoveAllTabletGrid();
    if (state.CHouse) {
        state.CHouse->isEnter = false;
    }
    // Guides and hints are put away here so that a new opening decides afresh which of them to
    // show.
    SetActive(MaskGuide, false);
    SetActive(guidePWWarn, false);
    // Holds the camera again, ending the release made in OnOpen.
    GameEntry::Event().Fire(this, CameraAcionEventArgs::Create(false));
    m_nameClick.Reset();
    XUIForm::OnClose(isShutdown, userData);
}

}  // namespace hall
