/*
 * Opens the photo source popup with a remaining count and presses each of its buttons, checking
 * that the popup closes and which host call, if any, results. Host calls pile up over the test, so
 * later counts include earlier presses.
 */
#include <gtest/gtest.h>

#include "DetailsFixture.h"
#include "engine/ui/Selectable.h"
#include "screens/tablets/UIGetPhoto.h"

namespace hall {
namespace {

class UIGetPhotoTest : public testing::DetailsFixture {};

TEST_F(UIGetPhotoTest, CameraAlbumWithTheRemainingCountAndCancelEachClose) {
    // A count of 0 does not block the album: it is handed to the host just like 5.
    for (const int remaining : {5, 0}) {
        UIExtension::OpenUIForm(ui, UIFormId::GetPhoto, UIGetPhotoArgs{remaining});
        Frames(3);
        auto* popup = UIExtension::GetUIForm<UIGetPhoto>(ui, UIFormId::GetPhoto);
        ASSERT_NE(popup, nullptr);
        popup->btnAlubm->Press();
        Frames(1);
        EXPECT_FALSE(FormOpen("UIGetPhoto"));
        auto album = HostCalls("StartAlubm");
        ASSERT_FALSE(album.empty());
        EXPECT_EQ(std::get<int32_t>(album.back().args.at(0)), remaining);
    }
    UIExtension::OpenUIForm(ui, UIFormId::GetPhoto, UIGetPhotoArgs{3});
    Frames(3);
    UIExtension::GetUIForm<UIGetPhoto>(ui, UIFormId::GetPhoto)->btnCamera->Press();
    Frames(1);
    EXPECT_EQ(HostCalls("StartCamera").size(), 1u);
    EXPECT_FALSE(FormOpen("UIGetPhoto"));

    UIExtension::OpenUIForm(ui, UIFormId::GetPhoto, UIGetPhotoArgs{3});
    Frames(3);
    UIExtension::GetUIForm<UIGetPhoto>(ui, UIFormId::GetPhoto)->btncancel->Press();
    Frames(1);
    EXPECT_FALSE(FormOpen("UIGetPhoto"));
    // Cancel adds no host call: one camera press and the two album presses of the loop remain.
    EXPECT_EQ(HostCalls("StartCamera").size(), 1u);
    EXPECT_EQ(HostCalls("StartAlubm").size(), 2u);
}

}  // namespace
}  // namespace hall
