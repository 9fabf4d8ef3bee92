#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "server/demo/DemoFamily.h"
#include "support/Deadline.h"
#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;
using hall::testing::HasForm;
using hall::testing::Poll;
using hall::testing::SeenEveryGuide;
using hall::testing::Tap;
using hall::testing::TempDir;
using hall::testing::Text;
using Json = nlohmann::json;

// The token message of a demo user entering through a share of the demo's first group tablet (the
// grandparents, whose six wishes the demo seeds).
std::string SharedTabletToken(const hall::server::DemoUser& user) {
    return std::string(user.token) + "," + std::to_string(hall::server::kDemoGroupId) + "," +
           std::to_string(user.userId) + ",1,true";
}

bool Found(HallProcess& hall, const std::string& path) {
    auto node = hall.Query("node", {{"path", path}});
    return node && (*node)["found"].get<bool>() && (*node)["activeInHierarchy"].get<bool>();
}

// The live children of a node, counted by their #N paths.
int Children(HallProcess& hall, const std::string& path) {
    int n = 0;
    while (Found(hall, path + "/#" + std::to_string(n))) {
        ++n;
    }
    return n;
}

bool Eventually(const std::function<bool()>& done, double seconds = 20) {
    auto end = hall::testing::DeadlineIn(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The first on-screen path of a node whose text contains the given one, or empty.
std::string PathOfText(HallProcess& hall, const std::string& text) {
    auto found = Poll(
        hall, "find", [](const Json& f) { return !f["paths"].empty(); }, {{"text", text}}, 10);
    return found ? (*found)["paths"][0].get<std::string>() : std::string();
}

// The last toast the host was asked to show, once a new one came.
std::string NextToast(HallProcess& hall, size_t seen) {
    Eventually([&] {
        hall.Query("procedure");
        return hall.HostCalls("CallTocast").size() > seen;
    });
    auto toasts = hall.HostCalls("CallTocast");
    return toasts.size() > seen ? toasts.back()["args"][0].get<std::string>() : std::string();
}

// Drags a finger from (x, y) by (dx, dy) in steps, as a swipe.
void Drag(HallProcess& hall, float x, float y, float dx, float dy) {
    hall.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        hall.Send({{"cmd", "wait"}, {"frames", 1}});
        hall.Send(
            {{"cmd", "pointer"}, {"phase", "move"}, {"x", x + dx * i / steps}, {"y", y + dy * i / steps}});
    }
    hall.Send({{"cmd", "wait"}, {"frames", 1}});
    hall.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x + dx}, {"y", y + dy}});
    hall.Send({{"cmd", "wait"}, {"frames", 3}});
}

Json Rect(HallProcess& hall, const std::string& path) {
    auto node = hall.Query("node", {{"path", path}});
    return node ? (*node)["rect"] : Json::object();
}

// Types text into the host keyboard the screen asked for.
void Type(HallProcess& hall, const std::string& text) {
    const size_t asked = hall.HostCalls("OpenKeyboardWithContentFromUlvar").size();
    ASSERT_TRUE(Eventually([&] {
        hall.Query("procedure");
        return hall.HostCalls("OpenKeyboardWithContentFromUlvar").size() > asked;
    })) << "the keyboard was asked for";
    hall.Send({{"msg", "UCallContent"}, {"arg", text}});
}

const char* const kLanterns = "UIWishes/imgLanernPar";
const char* const kComments = "UIWishes/traCommentPar";

struct Wishes : ::testing::Test {
    TempDir dir{"wishes"};
    std::unique_ptr<BackendProcess> backend;

    void SetUp() override {
        backend = std::make_unique<BackendProcess>(hall::testing::BuiltContent(), dir.path);
        ASSERT_TRUE(backend->Started());
    }

    // A visit of the user, entered at the shared group tablet, with its wishes tab open.
    std::unique_ptr<HallProcess> OpenWishes(const hall::server::DemoUser& user, const std::string& data) {
        SeenEveryGuide(dir.path / data);
        auto hall = std::make_unique<HallProcess>(hall::testing::BuiltContent(), dir.path / data);
        hall->SignIn(backend->Url(), SharedTabletToken(user));
        EXPECT_TRUE(Poll(
            *hall, "forms", [](const Json& f) { return HasForm(f, "UIBuy"); }, Json::object(), 60))
            << hall->Process().Errors();
        EXPECT_TRUE(hall::testing::CloseTheAdvertisement(*hall));
        TapIntoWishes(*hall);
        return hall;
    }
    static void TapIntoWishes(HallProcess& hall) {
        ASSERT_TRUE(Tap(hall, "UIBuy/btnXx"));
        EXPECT_TRUE(Poll(hall, "forms", [](const Json& f) { return HasForm(f, "UIXx"); }));
        hall.Send({{"cmd", "wait"}, {"frames", 3}});
        ASSERT_TRUE(Tap(hall, "UIXx/UIBtns2/label"));
        EXPECT_TRUE(Poll(hall, "forms", [](const Json& f) { return HasForm(f, "UIWishes"); }));
        EXPECT_TRUE(Eventually([&] { return Found(hall, std::string(kLanterns) + "/#0/#0"); }))
            << "the first lanterns hang";
    }
    // Pulls the sky past its bottom and lets go.
    static void PullForMore(HallProcess& hall) {
        Json sky = Rect(hall, "UIWishes/WishesScrollview");
        const float x = sky["x"].get<float>() + sky["width"].get<float>() / 2;
        const float y = sky["y"].get<float>() + sky["height"].get<float>() * 0.8f;
        Drag(hall, x, y, 0, -sky["height"].get<float>() * 0.5f);
    }
};

TEST_F(Wishes, TheFamilyWritesLikesCommentsAndDeletesAWish) {
    const auto& main = hall::server::kDemoUsers[0];
    auto hall = OpenWishes(main, "main");
    ASSERT_FALSE(HasFailure());
    // The demo's six wishes: five in the first box, the sixth only after a pull.
    EXPECT_EQ(Children(*hall, std::string(kLanterns) + "/#0"), 5);
    EXPECT_FALSE(Found(*hall, std::string(kLanterns) + "/#1"));
    PullForMore(*hall);
    ASSERT_TRUE(Eventually([&] { return Found(*hall, std::string(kLanterns) + "/#1/#0"); })) << "page two";
    EXPECT_EQ(Children(*hall, std::string(kLanterns) + "/#1"), 1);
    PullForMore(*hall);
    hall->Send({{"cmd", "wait"}, {"seconds", 1}});
    EXPECT_EQ(Children(*hall, kLanterns), 2) << "nothing past the last page";

    // Closed and opened again: the sky is hung anew, not twice.
    ASSERT_TRUE(Tap(*hall, "UIWishes/btnClose"));
    ASSERT_TRUE(
        Poll(*hall, "forms", [](const Json& f) { return !HasForm(f, "UIWishes") && !HasForm(f, "UIXx"); }));
    TapIntoWishes(*hall);
    hall->Send({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(Children(*hall, kLanterns), 1);

    // A new wish through the keyboard hangs as a lantern.
    const std::string wish = "愿祖先保佑全家平安";
    size_t toasts = hall->HostCalls("CallTocast").size();
    ASSERT_TRUE(Tap(*hall, "UIWishes/btnWishes/label"));
    Type(*hall, wish);
    EXPECT_EQ(NextToast(*hall, toasts), "寄语发布成功");
    std::string lantern = PathOfText(*hall, wish);
    ASSERT_FALSE(lantern.empty()) << "the new wish hangs in the sky";
    ASSERT_EQ(lantern.rfind("UIWishes", 0), 0u) << lantern;

    // Its details: the author's name, the text, delete allowed for the author.
    ASSERT_TRUE(Tap(*hall, lantern));
    ASSERT_TRUE(Eventually([&] { return Found(*hall, "UIWishes/WishesGridShow"); }));
    ASSERT_TRUE(Eventually([&] { return Text(*hall, "UIWishes/txtShow") == wish; }));
    EXPECT_EQ(Text(*hall, "UIWishes/txtName"), main.name);
    EXPECT_FALSE(Text(*hall, "UIWishes/txtTime").empty());
    EXPECT_TRUE(Found(*hall, "UIWishes/btnDelete"));
    EXPECT_FALSE(Found(*hall, "UIWishes/btnClose"));

    // Like and unlike: the count goes up and back.
    EXPECT_EQ(Text(*hall, "UIWishes/txtCount"), "0");
    toasts = hall->HostCalls("CallTocast").size();
    ASSERT_TRUE(Tap(*hall, "UIWishes/btnLike"));
    EXPECT_EQ(NextToast(*hall, toasts), "点赞成功");
    EXPECT_TRUE(Eventually([&] { return Text(*hall, "UIWishes/txtCount") == "1"; }));
    EXPECT_TRUE(Found(*hall, "UIWishes/btnLikeMask"));
    toasts = hall->HostCalls("CallTocast").size();
    ASSERT_TRUE(Tap(*hall, "UIWishes/btnLike/txtCount"));
    EXPECT_EQ(NextToast(*hall, toasts), "已取消点赞");
    EXPECT_TRUE(Eventually([&] { return Text(*hall, "UIWishes/txtCount") == "0"; }));
    EXPECT_FALSE(Found(*hall, "UIWishes/btnLikeMask"));

    // Two comments, newest on top.
    for (const char* comment : {"清明回乡祭扫", "同愿平安"}) {
        toasts = hall->HostCalls("CallTocast").size();
        ASSERT_TRUE(Tap(*hall, "UIWishes/btnReview/label"));
        Type(*hall, comment);
        EXPECT_EQ(NextToast(*hall, toasts), "评论成功");
        EXPECT_FALSE(PathOfText(*hall, comment).empty()) << comment;
    }
    ASSERT_TRUE(Eventually([&] { return Children(*hall, kComments) == 2; }));
    EXPECT_NE(Text(*hall, std::string(kComments) + "/#0/txtContent").find("同愿平安"), std::string::npos);

    // A short swipe slides back; a long one takes the comment away.
    Json row = Rect(*hall, std::string(kComments) + "/#0");
    const float x = row["x"].get<float>() + row["width"].get<float>() / 2;
    const float y = row["y"].get<float>() + row["height"].get<float>() / 2;
    Drag(*hall, x, y, -300, 0);
    hall->Send({{"cmd", "wait"}, {"seconds", 0.6}});
    EXPECT_EQ(Children(*hall, kComments), 2);
    EXPECT_NEAR(Rect(*hall, std::string(kComments) + "/#0")["x"].get<float>(), row["x"].get<float>(), 1);
    Drag(*hall, x, y, -520, 0);
    EXPECT_TRUE(Eventually([&] { return Children(*hall, kComments) == 1; })) << "swiped away";
    EXPECT_NE(Text(*hall, std::string(kComments) + "/#0/txtContent").find("清明回乡祭扫"), std::string::npos);

    // The backend kept what the screen shows: opened again, one comment.
    ASSERT_TRUE(Tap(*hall, "UIWishes/btnWishesGridClose"));
    ASSERT_TRUE(Eventually([&] { return Found(*hall, "UIWishes/btnClose"); }));
    ASSERT_TRUE(Tap(*hall, PathOfText(*hall, wish)));
    ASSERT_TRUE(Eventually([&] { return Found(*hall, "UIWishes/WishesGridShow"); }));
    ASSERT_TRUE(Eventually([&] { return Children(*hall, kComments) == 1; }));

    // Another member of the family sees the wish, may not delete it nor swipe the comment away.
    {
        const auto& member = hall::server::kDemoUsers[1];
        auto other = OpenWishes(member, "member");
        ASSERT_FALSE(HasFailure());
        std::string seen = PathOfText(*other, wish);
        ASSERT_FALSE(seen.empty()) << "the member sees the new wish";
        ASSERT_TRUE(Tap(*other, seen));
        ASSERT_TRUE(Eventually([&] { return Text(*other, "UIWishes/txtShow") == wish; }));
        EXPECT_FALSE(Found(*other, "UIWishes/btnDelete"))
            << "only the author or the hall's main user deletes";
        ASSERT_TRUE(Eventually([&] { return Children(*other, kComments) == 1; }));
        Json theirs = Rect(*other, std::string(kComments) + "/#0");
        Drag(*other, theirs["x"].get<float>() + theirs["width"].get<float>() / 2,
             theirs["y"].get<float>() + theirs["height"].get<float>() / 2, -520, 0);
        other->Send({{"cmd", "wait"}, {"seconds", 1}});
        EXPECT_EQ(Children(*other, kComments), 1) << "someone else's comment slides back";
        EXPECT_NEAR(Rect(*other, std::string(kComments) + "/#0")["x"].get<float>(), theirs["x"].get<float>(),
                    1);
    }

    // The author deletes the wish after confirming; its lantern goes.
    toasts = hall->HostCalls("CallTocast").size();
    ASSERT_TRUE(Tap(*hall, "UIWishes/btnDelete/label"));
    ASSERT_TRUE(Tap(*hall, "Popup/btnOK"));
    EXPECT_EQ(NextToast(*hall, toasts), "删除成功");
    EXPECT_TRUE(Eventually([&] { return !Found(*hall, "UIWishes/WishesGridShow"); }));
    EXPECT_TRUE(Eventually([&] { return Found(*hall, std::string(kLanterns) + "/#0/#0"); }));
    auto gone = hall->Query("find", {{"text", wish}});
    ASSERT_TRUE(gone);
    EXPECT_TRUE((*gone)["paths"].empty()) << "the deleted wish's lantern is gone";
}

}  // namespace
