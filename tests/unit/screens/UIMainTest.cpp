/*
 * Exercises the home screen as different users see it: its layout, buttons, hints, guides, sharing
 * and leaving. Each test sets the user before it opens the screen, since what is shown depends on
 * the user type at opening. Presses are then judged by the visible nodes, by the calls made to the
 * host and by the number of requests in flight. Loops that reopen the screen close it and step a
 * frame first, so that one case does not colour the next.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/UIMain.h"
#include "ui/ImageSource.h"
#include "ui/UIPopup.h"

namespace hall {
namespace {

class UIMainTest : public testing::HomeFixture {
protected:
    UIMain* Open() { return OpenForm<UIMain>(UIFormId::MainUI, "UIMain"); }
    static bool Active(const engine::Node* node) { return node && node->ActiveSelf(); }
    // Index of the one visible hint, to be compared with the kHint constants, or -1 when the panel
    // is hidden or has no visible child. Two visible children fail the calling test, and the later
    // index is returned.
    static int ShownHint(const UIMain& main) {
        if (!Active(main.guidePWWarn)) {
            return -1;
        }
        int shown = -1;
        for (size_t i = 0; i < main.guidePWWarn->ChildCount(); ++i) {
            if (main.guidePWWarn->Child(i)->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two hint panels shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
};

TEST_F(UIMainTest, LayoutCarriesEveryElementAndPicture) {
    SetUser(1);
    state.PlayBg();
    UIMain* main = Open();
    ASSERT_NE(main, nullptr);
    const void* elements[] = {main->btn_Leave,
                              main->btn_activity,
                              main->MaskGuide,
                              main->MaskGuideCreate,
                              main->MaskGuideToWoroship,
                              main->guidePWWarn,
                              main->btn_toWorship,
                              main->btn_create,
                              main->btn_choice,
                              main->btn_share,
                              main->btn_bag,
                              main->itemBase,
                              main->g_music,
                              main->musicWarn,
                              main->txtPopName,
                              main->txtPopDes,
                              main->imgPopRole,
                              main->traPop};
    for (const void* element : elements) {
        EXPECT_NE(element, nullptr);
    }
    ASSERT_NE(main->guidePWWarn, nullptr);
    EXPECT_EQ(main->guidePWWarn->ChildCount(), 3u);
    // Under the form's root at the sibling places the guides put them back to.
    EXPECT_EQ(main->btn_create->GetNode().SiblingIndex(), 1);
    EXPECT_EQ(main->btn_toWorship->GetNode().SiblingIndex(), 2);

    // Pictures need frames to arrive; the LoadNow call below instead proves that each key leads to
    // a sprite, even for a hidden panel.
    Frames(3);
    int pictures = 0;
    for (const ImageSource* source : main->GetNode().GetComponentsInChildren<ImageSource>(true)) {
        const auto* image = source->GetNode().GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << source->Key();
        std::string error;
        EXPECT_NE(ImageSource::ToSprite(assets.LoadNow(source->Key(), &error)), nullptr)
            << source->Key() << error;
        // Pictures of hidden panels load when the panel is first shown.
        if (source->GetNode().ActiveInHierarchy()) {
            EXPECT_NE(image->GetSprite(), nullptr) << source->Key();
        }
        ++pictures;
    }
    // Without a lower bound the loop would also pass on a layout in which no picture was found.
    EXPECT_GE(pictures, 10);
}

TEST_F(UIMainTest, CreateAndChoiceButtonsFollowTheUserType) {
    // Where the create button is hidden, the choice button moves from x 160 to 0.
    struct Case {
        int userType;
        bool createShown;
        float choiceX;
    };
    // 1 = the hall's main user, 2 = a visitor, 3 = another kind that may create.
    for (const Case c : {Case{1, true, 160}, Case{2, false, 0}, Case{3, false, 0}}) {
        SetUser(c.userType);
        UIMain* main = Open();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->btn_create, nullptr);
        ASSERT_NE(main->btn_choice, nullptr);
        EXPECT_EQ(main->btn_create->GetNode().ActiveSelf(), c.createShown) << c.userType;
        EXPECT_FLOAT_EQ(main->btn_choice->GetNode().LocalPosition().x, c.choiceX) << c.userType;
        main->Close();
        Frames(1);
    }
}

TEST_F(UIMainTest, EmptyHallShowsTheNoTabletHintToOthersThanTheMainUser) {
    AddHouse();
    // The main user comes last, so the missing hint also shows that nothing is left over from the
    // two openings before.
    for (const int userType : {2, 3, 1}) {
        SetUser(userType);
        UIMain* main = Open();
        ASSERT_NE(main, nullptr);
        ASSERT_FALSE(sentByHall.empty());
        EXPECT_EQ(ShownHint(*main), userType == 1 ? -1 : UIMain::kHintNoTablet) << userType;
        EXPECT_EQ(state.TabletsCount, 0);
        main->Close();
        Frames(1);
        // Read after closing: the hint must go with the screen, and the form object is still there
        // to be asked.
        EXPECT_FALSE(Active(main->guidePWWarn));
    }
}

TEST_F(UIMainTest, ShareInvitesToTheFamilyHall) {
    SetUser(2, "王五", "陈");
    state.GroupID = "group-9";
    state.HallInfo.stId = "st-3";
    UIMain* main = Open();
    ASSERT_NE(main, nullptr);
    main->btn_share->Press();
    const auto shares = HostCalls("RequestShareFromUlvar");
    ASSERT_EQ(shares.size(), 1u);
    const auto& args = shares[0].args;
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(std::get<std::string>(args[0]), "group-9");
    EXPECT_EQ(std::get<std::string>(args[1]), "st-3");
    // The title is put together from the user's name and the family name given to SetUser.
    EXPECT_EQ(std::get<std::string>(args[3]), "王五邀您前往陈氏澜思阁");
    EXPECT_EQ(std::get<std::string>(args[4]), "陈");
    // The last argument is passed as an empty value, not left out: the host call has seven
    // arguments.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(args[6]));
}

// Each case needs a fresh install and a fresh screen, so each runs in its own fixture.
class MusicHintTest : public UIMainTest, public ::testing::WithParamInterface<int> {};

TEST_P(MusicHintTest, ToggleWhileTheHintIsDueClearsItAndShowsTheDueGuide) {
    const int userType = GetParam();
    // The main user is due the create guide first; anyone else the to-worship guide.
    const bool create = userType == 1;
    SetUser(userType);
    state.PlayBg();  // as the hall does when it starts
    UIMain* main = Open();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Active(main->musicWarn));
    EXPECT_FALSE(Active(main->MaskGuide));

    // Kept before the toggle, so that the check afterwards asks about the very sound that was
    // playing.
    const int music = state.bgMusicInd;
    ASSERT_TRUE(sound.IsPlaying(music));
    // The toggle shows its state: the "on" picture over the "off" one while the music plays.
    ASSERT_NE(main->g_music->Graphic(), nullptr);
    EXPECT_TRUE(main->g_music->Graphic()->ActiveInHierarchy());
    // One switch has to do several things in the same step: stop the sound, hide the hint, store
    // both flags as used and bring up the guide. No frame passes in between.
    main->g_music->SetIsOn(false);
    EXPECT_FALSE(main->g_music->Graphic()->ActiveInHierarchy());
    EXPECT_FALSE(sound.IsPlaying(music));
    EXPECT_FALSE(Active(main->musicWarn));
    EXPECT_FALSE(state.GetLocalGuideValue(LocalKey::ZOpen));
    EXPECT_FALSE(state.GetLocalGuideValue(LocalKey::MusicOpen));
    EXPECT_FALSE(state.isPlayBg);
    ASSERT_TRUE(Active(main->MaskGuide));
    EXPECT_EQ(Active(main->MaskGuideCreate), create);
    EXPECT_EQ(Active(main->MaskGuideToWoroship), !create);
    // The guided button is moved out of the root into the mask as its last child, index ChildCount
    // - 1. The to-worship test further down checks the way back.
    engine::Node& raised = (create ? main->btn_create : main->btn_toWorship)->GetNode();
    EXPECT_EQ(raised.Parent(), main->MaskGuide);
    EXPECT_EQ(raised.SiblingIndex(), static_cast<int>(main->MaskGuide->ChildCount()) - 1);

    // The hint is gone for good: reopening goes straight to the guide, music stays off.
    main->Close();
    Frames(1);
    main = Open();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(Active(main->musicWarn));
    EXPECT_TRUE(Active(main->MaskGuide));
    EXPECT_FALSE(main->g_music->IsOn());
    EXPECT_FALSE(state.isPlayBg);
}

// 1 covers the create guide and 2 the to-worship guide.
INSTANTIATE_TEST_SUITE_P(UserTypes, MusicHintTest, ::testing::Values(1, 2));

TEST_F(UIMainTest, ToWorshipWithoutTabletsOrWithoutAPickSendsNothing) {
    AddHouse();
    SetUser(1);
    UIMain* main = Open();
    ASSERT_NE(main, nullptr);
    // Nothing answers here: a request sent stays in flight.
    const size_t before = client.InFlight();

    state.TabletsCount = 0;
    main->btn_toWorship->Press();
    EXPECT_EQ(ShownHint(*main), UIMain::kHintNoTablet);

    // The tablet count is checked before the pick: with 0 tablets the same missing pick gave the
    // other hint.
    state.TabletsCount = 3;
    main->btn_toWorship->Press();
    EXPECT_EQ(ShownHint(*main), UIMain::kHintNoPick);
    EXPECT_EQ(client.InFlight(), before);

    // The to-worship guide went back under the screen's root with the first press.
    EXPECT_EQ(main->btn_toWorship->GetNode().Parent(), &main->GetNode());
    EXPECT_EQ(main->btn_toWorship->GetNode().SiblingIndex(), 2);
    EXPECT_FALSE(state.GetLocalGuideValue(LocalKey::ThreeOpen));

    // A pick with nothing but an id is enough to send one request; it stays picked while that
    // request is unanswered.
    UISingleGridData picked;
    picked.id = "t1";
    state.AddTabletGrid(picked);
    main->btn_toWorship->Press();
    EXPECT_EQ(client.InFlight(), before + 1);
    EXPECT_EQ(state.GetTabletGridCount(), 1);
}

TEST_F(UIMainTest, VisitorsCannotCreate) {
    SetUser(2);
    UIMain* main = Open();
    ASSERT_NE(main, nullptr);
    // Called directly because the button is hidden for this user type, so the handler must refuse
    // by itself.
    main->OnBtnCreate();
    EXPECT_EQ(ShownHint(*main), UIMain::kHintMayNotCreate);
    EXPECT_NE(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIMain.prefab"), nullptr);
}

TEST_F(UIMainTest, QuitAsksFirstThenLeavesThroughTheHost) {
    SetUser(1);
    UIMain* main = Open();
    ASSERT_NE(main, nullptr);
    main->btn_Leave->Press();
    Frames(3);
    auto* popup = dynamic_cast<UIPopup*>(ui.GetUIForm("Assets/GameMain/Perfabs/UI/Popup.prefab"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtTile->GetText(), "提 示");
    EXPECT_EQ(popup->txtDes->GetText(), "亲，确定要退出祠堂空间吗？");
    // The host is told to go back only once OK is pressed; the first press merely opens the
    // question.
    EXPECT_TRUE(HostCalls("Back").empty());
    popup->btnOK->Press();
    EXPECT_EQ(HostCalls("Back").size(), 1u);
}

}  // namespace
}  // namespace hall
