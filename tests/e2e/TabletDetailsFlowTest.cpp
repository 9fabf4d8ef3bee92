/*
 * Runs a hall process against a backend of its own and checks the details page of an altar tablet:
 * the biography, the photos and the moving pictures made from them. The fixture leads from sign-in
 * through the shop to that page. The tests then play both finger and phone: they tap node paths,
 * wait for the call the hall makes to its host, and answer with a message. Results are read from
 * the node tree, the toasts and the wallet. What the backend must have kept is checked by closing
 * and reopening the page.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "VisitFixture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "support/HallFlows.h"
#include "support/HallHarness.h"
#include "support/HostUpload.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::Digits;
using hall::testing::EnterTheShop;
using hall::testing::HallProcess;
using hall::testing::HasForm;
using hall::testing::Poll;
using hall::testing::Tap;
using hall::testing::Text;
using hall::testing::WaitShown;
using Json = nlohmann::json;

// A portrait as a phone's album holds one: a face in warm skin tones before a dark red wall, so
// the backend finds it fit for a moving picture.
std::string Portrait(int seed) {
    const int w = 360;
    const int h = 480;
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / 110.0f;
            const float dy = (y - h * 0.42f) / 150.0f;
            // An ellipse around (180, 201.6) with radii of 110 and 150 pixels: dx and dy are
            // already divided by them, so its edge lies at 1.
            const bool face = dx * dx + dy * dy < 1;
            // The face's ellipse, slightly larger and moved up by 0.35 * 150 = 52.5 pixels, cut
            // off at the face's centre line. What the face covers is left out, so a cap of hair
            // remains.
            const bool hair = !face && dx * dx + (dy + 0.35f) * (dy + 0.35f) < 1.15f && y < h * 0.42f;
            // Shoulders that widen downwards: at y = 346 the half width is 150 - 134 / 3 = 106, on
            // the bottom row it is 150.
            const bool body = y > h * 0.72f && std::abs(x - w / 2) < 150 - (h - y) / 3;
            uint8_t* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
            if (face) {
                // The seed changes the skin's red and the clothes' blue, so pictures of different
                // seeds differ in their pixels: seed 0 gives 222 and 70, seed 1 gives 212 and 90.
                // Seeds from 0 to 9 keep both within a byte.
                p[0] = static_cast<uint8_t>(222 - seed * 10);
                p[1] = 170;
                p[2] = 136;
            } else if (hair) {
                p[0] = p[1] = p[2] = 30;
            } else if (body) {
                p[0] = 40;
                p[1] = 44;
                p[2] = static_cast<uint8_t>(70 + seed * 20);
            } else {
                p[0] = 110;
                p[1] = 30;
                p[2] = 28;
            }
            p[3] = 255;
        }
    }
    return *engine::EncodePng(engine::Texture(w, h, std::move(pixels)));
}

// A query without an answer and a node without the field both read as not shown.
bool Active(HallProcess& hall, const std::string& path) {
    auto node = hall.Query("node", {{"path", path}});
    return node && node->value("activeInHierarchy", false);
}

// The photo page's tiles: the children of "photoPar" after the add tile.
int TileCount(HallProcess& hall) {
    // Tiles are probed by position until one is missing: with #1 to #3 present, #4 is not found
    // and the result is 3. Hidden tiles count too, as long as the hall finds them.
    int n = 0;
    while (true) {
        auto node = hall.Query("node", {{"path", "UIDes/photoPar/#" + std::to_string(n + 1)}});
        if (!node || !node->value("found", false)) {
            return n;
        }
        ++n;
    }
}

// The polled "forms" answer is ignored; Poll serves as the repeating timer while TileCount sends
// its own queries.
bool WaitTiles(HallProcess& hall, int count) {
    return Poll(hall, "forms", [&](const Json&) { return TileCount(hall) == count; }).has_value();
}

// The first tile whose child of that name shows, as a path; empty when none does.
std::string TileShowing(HallProcess& hall, const std::string& child) {
    for (int i = 1, n = TileCount(hall); i <= n; ++i) {
        // The path names a position, not a photo, so it must be asked for again once tiles were
        // added or removed.
        const std::string tile = "UIDes/photoPar/#" + std::to_string(i);
        if (Active(hall, tile + "/" + child)) {
            return tile;
        }
    }
    return {};
}

// Looks through the whole list of toasts on each try, so one that came before the call counts as
// well.
bool WaitToast(HallProcess& hall, const std::string& text, double seconds = 20) {
    return Poll(
               hall, "forms",
               [&](const Json&) {
                   for (const auto& call : hall.HostCalls("CallTocast")) {
                       if (call["args"][0] == text) {
                           return true;
                       }
                   }
                   return false;
               },
               Json::object(), seconds)
        .has_value();
}

struct TabletDetails : hall::testing::VisitFixture {
    TabletDetails() : VisitFixture("tablet-details") {}

    // The shop in front of the first altar tablets, then their details from the tab frame, the
    // first card selected.
    void Visit(size_t user, std::vector<std::string> hallArgs = {}, size_t tablets = 1) {
        ASSERT_NO_FATAL_FAILURE(Prepare({"--dynamic-picture-delay", "1"}));
        // Needs the backend from Prepare, whose address the sign-in uses. Starting the hall may
        // take 60 seconds here instead of the fixture's usual 30.
        ASSERT_NO_FATAL_FAILURE(SignIn(hall::testing::DemoTokenMessage(user), std::move(hallArgs), 60));
        ASSERT_NO_FATAL_FAILURE(ToTheMainScreen());
        ASSERT_TRUE(EnterTheShop(*hall, tablets)) << hall->Process().Errors();
        OpenDetails();
    }
    // Expects the shop to be in front, as Visit and CloseDetails leave it. The page opens on its
    // text, not on its photos, which is why tests call PhotoTab after each reopening.
    void OpenDetails() {
        ASSERT_TRUE(Tap(*hall, "UIBuy/btnXx"));
        ASSERT_TRUE(Poll(*hall, "forms", [](const Json& f) {
            return HasForm(f, "UIXx") && HasForm(f, "UIDes");
        })) << "the tab frame opens with the details";
        ASSERT_TRUE(WaitShown(*hall, "UIDes/rolePar/#0/outLine")) << "the first card is selected";
        EXPECT_TRUE(Active(*hall, "UIDes/svDes"));
        EXPECT_FALSE(Active(*hall, "UIDes/svPhoto"));
    }
    // The close button takes the tab frame away with the details. Waiting for both to go keeps a
    // following OpenDetails from finding the old forms still there.
    void CloseDetails() {
        ASSERT_TRUE(Tap(*hall, "UIDes/btnClose"));
        ASSERT_TRUE(
            Poll(*hall, "forms", [](const Json& f) { return !HasForm(f, "UIDes") && !HasForm(f, "UIXx"); }));
    }
    void PhotoTab() {
        ASSERT_TRUE(Tap(*hall, "UIXx/UIBtns1"));
        ASSERT_TRUE(WaitShown(*hall, "UIDes/svPhoto"));
        EXPECT_FALSE(Active(*hall, "UIDes/svDes"));
    }
    // Does nothing unless the environment variable names a folder, so ordinary runs skip the
    // pause. The answer to the last query is not used; it is a round trip to the hall after the
    // screenshot command.
    void Screenshot(const std::string& name) {
        const char* out = std::getenv("HALL_DETAILS_SCREENSHOTS");
        if (!out) {
            return;
        }
        fs::create_directories(out);
        hall->Send({{"cmd", "wait"}, {"seconds", 0.6}});
        hall->Send({{"cmd", "screenshot"}, {"file", (fs::path(out) / name).string()}});
        hall->Query("forms");
    }
    void TearDown() override {
        // There is no hall when the visit failed before the sign-in. The backend still exists at
        // this point, because the fixture's members are destroyed after TearDown.
        if (hall) {
            hall->Send({{"cmd", "quit"}});
            hall->Process().Wait(std::chrono::seconds(20));
        }
    }
};

TEST_F(TabletDetails, ABiographyEditedOnTheKeyboardIsThereAfterReopening) {
    Visit(0);
    ASSERT_TRUE(Tap(*hall, "UIDes/btnTextDes"));
    auto keyboard = hall->WaitForHostCall("OpenKeyboardWithContentFromUlvar");
    ASSERT_TRUE(keyboard) << "the main user may edit: the host keyboard opens";
    // The keyboard must start from the text now on the page, so that the user edits the biography
    // and does not begin from nothing.
    EXPECT_EQ((*keyboard)["args"][0].get<std::string>(), Text(*hall, "UIDes/btnTextDes"));
    EXPECT_EQ((*keyboard)["args"][1], "请点击输入内容");
    EXPECT_EQ((*keyboard)["args"][3], 500);

    const std::string biography = "一生勤俭，乐善好施，修桥铺路，乡邻称颂。";
    // The test answers in the host's place: this message carries what was typed.
    hall->Send({{"msg", "UCallContent"}, {"arg", biography}});
    ASSERT_TRUE(WaitToast(*hall, "修改成功"));
    EXPECT_TRUE(Poll(*hall, "node", [&](const Json& n) { return n.value("text", "") == biography; },
                     {{"path", "UIDes/btnTextDes"}}));

    CloseDetails();
    OpenDetails();
    EXPECT_TRUE(Poll(*hall, "node", [&](const Json& n) { return n.value("text", "") == biography; },
                     {{"path", "UIDes/btnTextDes"}}))
        << "the backend kept the biography";
}

TEST_F(TabletDetails, TwoPhotosAddedOneDeletedAMovingPictureOrderedOnceAndPlayed) {
    Visit(0, {"--video", "offscreen", "--size", "1280x720"}, 3);
    Screenshot("details-page.png");
    PhotoTab();
    ASSERT_TRUE(WaitShown(*hall, "UIDes/bttnPhotoAdd")) << "the main user may add photos";
    // Counted rather than assumed, since the tablet may already hold photos. The later counts and
    // positions are relative to it.
    const int before = TileCount(*hall);

    // The album, as the host answers it: two photos uploaded, their addresses handed back.
    ASSERT_TRUE(Tap(*hall, "UIDes/bttnPhotoAdd/label"));
    ASSERT_TRUE(Poll(*hall, "forms", [](const Json& f) { return HasForm(f, "UIGetPhoto"); }));
    ASSERT_TRUE(Tap(*hall, "UIGetPhoto/btnAlubm/label"));
    auto album = hall->WaitForHostCall("StartAlubm");
    ASSERT_TRUE(album);
    // The host is told how many photos still fit under a limit of 20: with 4 on the page it may
    // hand back 16.
    EXPECT_EQ((*album)["args"][0], 20 - before);
    EXPECT_TRUE(Poll(*hall, "forms", [](const Json& f) { return !HasForm(f, "UIGetPhoto"); }));
    std::vector<std::string> urls;
    for (int i = 0; i < 2; ++i) {
        // The test uploads as the same demo user who is signed in, then gives the hall nothing but
        // the addresses.
        auto url = hall::testing::UploadPicture(backend->Url(), hall::testing::DemoToken(0), Portrait(i));
        ASSERT_TRUE(url);
        urls.push_back(*url);
    }
    // The argument is itself JSON packed into a string, hence the dump: an object whose "picPaths"
    // lists the two addresses.
    hall->Send({{"msg", "UCallPhotoPath"}, {"arg", Json{{"picPaths", urls}}.dump()}});
    ASSERT_TRUE(WaitToast(*hall, "修改成功"));
    ASSERT_TRUE(WaitTiles(*hall, before + 2)) << "both photos stand on the photo page";

    // One deleted, without a question; reopening shows what the backend kept.
    const std::string last = "UIDes/photoPar/#" + std::to_string(before + 2);
    ASSERT_TRUE(WaitShown(*hall, last + "/btnDel"));
    ASSERT_TRUE(Tap(*hall, last + "/btnDel"));
    ASSERT_TRUE(WaitTiles(*hall, before + 1));
    CloseDetails();
    OpenDetails();
    PhotoTab();
    ASSERT_TRUE(WaitTiles(*hall, before + 1));

    // The new photo is examined and offers a moving picture; ordered twice in a row, paid once.
    ASSERT_TRUE(Poll(*hall, "forms", [&](const Json&) { return !TileShowing(*hall, "btnState0").empty(); }));
    Screenshot("photo-page.png");
    const int wallet = (*hall->Query("state"))["wallet"].get<int>();
    ASSERT_TRUE(Tap(*hall, TileShowing(*hall, "btnState0") + "/btnState0/label"));
    ASSERT_TRUE(WaitShown(*hall, "UIDes/CreateImg"));
    const int cost = Digits(Text(*hall, "UIDes/CreateImg/txtAcount"));
    ASSERT_GT(cost, 0);
    EXPECT_EQ(Digits(Text(*hall, "UIDes/CreateImg/txtBalance")), wallet);
    // Bare commands instead of Tap, so that nothing is waited for or checked between the two
    // orders.
    hall->Send({{"cmd", "tap"}, {"path", "UIDes/CreateImg/btnCreate"}});
    hall->Send({{"cmd", "tap"}, {"path", "UIDes/CreateImg/btnCreate"}});
    ASSERT_TRUE(WaitToast(*hall, "正在生成中，请等待。。。"));
    EXPECT_TRUE(WaitShown(*hall, "UIDes/CreateImg", false));
    // Takes the first state whose wallet differs from the one read before the order, and compares
    // the drop with the price shown: 100 coins and a price of 30 must leave 70.
    auto charged = Poll(*hall, "state", [&](const Json& s) { return s["wallet"].get<int>() != wallet; });
    ASSERT_TRUE(charged);
    EXPECT_EQ(wallet - (*charged)["wallet"].get<int>(), cost) << "the coins are charged once";
    EXPECT_TRUE(Poll(*hall, "forms", [&](const Json&) { return !TileShowing(*hall, "btnState2").empty(); }))
        << "the photo shows its moving picture being made";

    // Once made, the moving picture stands after its photo; a tap shows it large.
    std::string moving;
    // Each try reopens the page to load its tiles afresh. The result of WaitTiles is ignored on
    // purpose: as long as the picture is not made, "moving" stays empty and the next try follows.
    // The expected count is the before + 1 photos plus the moving picture. The successful try
    // leaves the photo tab open for the tap below.
    ASSERT_TRUE(Poll(
        *hall, "forms",
        [&](const Json&) {
            CloseDetails();
            OpenDetails();
            PhotoTab();
            WaitTiles(*hall, before + 2);
            moving = TileShowing(*hall, "btnState1");
            return !moving.empty();
        },
        Json::object(), 30));
    ASSERT_TRUE(Tap(*hall, moving + "/btnState1"));
    ASSERT_TRUE(WaitShown(*hall, "UIDes/imgBigBg"));
    const std::string player = "UIDes/imgBigBg/imgBigShow";
    auto playing = Poll(
        *hall, "node", [](const Json& n) { return n["video"].value("frames", 0) >= 3; }, {{"path", player}},
        30);
    ASSERT_TRUE(playing) << "the moving picture plays";
    EXPECT_EQ((*playing)["video"]["state"], "playing");
    // A 360 x 480 portrait fills the large view's height: 648 x 864.
    EXPECT_EQ((*playing)["video"]["width"], 648);
    EXPECT_EQ((*playing)["video"]["height"], 864);
    // A second reading shows that playback has not stopped at its first frames: from 4 frames it
    // must reach at least 10.
    const int frames = (*playing)["video"]["frames"].get<int>();
    EXPECT_TRUE(Poll(*hall, "node", [&](const Json& n) { return n["video"].value("frames", 0) > frames + 5; },
                     {{"path", player}}))
        << "and goes on advancing";
    Screenshot("moving-picture.png");
    ASSERT_TRUE(Tap(*hall, "UIDes/imgBigBg/hint"));
    EXPECT_TRUE(WaitShown(*hall, "UIDes/imgBigBg", false)) << "a tap beside it closes the large view";

    // A photo shows large too.
    ASSERT_TRUE(Tap(*hall, "UIDes/photoPar/#1/btnPhoto"));
    EXPECT_TRUE(WaitShown(*hall, "UIDes/imgBigBg"));
}

TEST_F(TabletDetails, AVisitorWithoutRightsSeesNoAddOrDeleteButtons) {
    Visit(1);
    ASSERT_TRUE(Tap(*hall, "UIDes/btnTextDes"));
    // The toast shows that the tap was dealt with, so the missing keyboard call can be checked
    // right after it.
    EXPECT_TRUE(WaitToast(*hall, "没有权限修改"));
    EXPECT_TRUE(hall->HostCalls("OpenKeyboardWithContentFromUlvar").empty());
    PhotoTab();
    // A button that stays away gives nothing to wait for, so the page gets half a second in which
    // it could have shown one.
    hall->Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_FALSE(Active(*hall, "UIDes/bttnPhotoAdd"));
    const int tiles = TileCount(*hall);
    ASSERT_GT(tiles, 0) << "the tablet has photos that a right would let delete";
    for (int i = 1; i <= tiles; ++i) {
        EXPECT_FALSE(Active(*hall, "UIDes/photoPar/#" + std::to_string(i) + "/btnDel")) << i;
    }
}

}  // namespace
