/*
 * Follows memorial tablets between the altar row, the row of selected ones and the worship row.
 * The house asks for the tablet list through a request that the fixture records, and the test
 * answers it by calling the stored reply; a few frames later the tablets stand in their groups.
 * Clicks and removals then move them from one row to the other, and each move is checked both in
 * the entity groups and in the user's selection. The last tests reach the same code by pointer
 * events, where the scene picker first has to learn whether the press is over the UI.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "HallFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ScenePicker.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "hall/HallTable.h"

namespace hall {
namespace {

// Adds to the hall fixture a ready-made server answer, a loader that delivers it, a lookup by
// tablet id and a camera for tapping.
class TabletRowsTest : public testing::HallFixture {
protected:
    // The tablet list answer with tablets t0, t1, ...
    static std::string TabletList(int n, bool success = true) {
        // The tablets are put in even when success is false, so a failed answer shows whether the
        // house obeys the flag or just reads the list.
        nlohmann::json result = nlohmann::json::array();
        for (int i = 0; i < n; ++i) {
            result.push_back({{"id", "t" + std::to_string(i)}, {"name", "名" + std::to_string(i)}});
        }
        return nlohmann::json{
            {"success", success}, {"message", success ? "" : "服务器忙"}, {"code", 200}, {"result", result}}
            .dump();
    }
    // Starts the request, answers the newest one at once and runs three frames for the tablets to
    // load. A failed assertion here ends only this helper, not the calling test.
    void LoadAltar(int n, CallBack<> callBack = {}) {
        house->LoadPWBase(std::move(callBack));
        ASSERT_FALSE(replies.empty());
        replies.back()(true, TabletList(n));
        Frames(3);
    }
    // Searches the altar row only, so a tablet that is currently selected gives null.
    HallTable* AltarTablet(const std::string& id) {
        for (engine::EntityLogic* e : Group(House::kGroupPWBase)) {
            auto* t = dynamic_cast<HallTable*>(e);
            if (t && t->tabletData.id == id) {
                return t;
            }
        }
        return nullptr;
    }
    // The hall's camera where the hall scene stands it, with the picker asking the UI first.
    engine::Camera& HallCameraFor(engine::ScenePicker& picker) {
        engine::Node& camNode = scene.CreateRoot("Main Camera");
        camNode.SetLocalPosition({0, 6.2f, 36});
        camNode.SetLocalEulerAngles({6, 0, 0});
        auto& cam = camNode.AddComponent<engine::Camera>();
        cam.fieldOfView = 55;
        picker.SetCamera(&cam);
        picker.SetEventSystem(&ui);
        picker.AddScene(scene);
        return cam;
    }
};

TEST_F(TabletRowsTest, AltarRowIsCentredForEachCount) {
    // Tablets are 3 apart and the parent moves left by half the row's width, rounded down: four
    // tablets span 9 and move it by 4, not 4.5.
    const float expected[] = {0, -1, -3, -4, -6, -7};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        LoadAltar(n);
        // The loads follow one another in one house, so a size of exactly n also shows that a new
        // list replaces the old row.
        ASSERT_EQ(Group(House::kGroupPWBase).size(), static_cast<size_t>(n));
        ASSERT_NE(house->pwBasePar, nullptr);
        EXPECT_FLOAT_EQ(house->pwBasePar->LocalPosition().x, expected[n - 1]);
        EXPECT_EQ(user.TabletsCount, n);
        const auto xs = XsOf(House::kGroupPWBase);
        // Positions are local to the parent and start at 0; the centring is done by the parent
        // alone.
        EXPECT_FLOAT_EQ(xs.back(), 3.0f * (n - 1));
    }
    const engine::Node& first = Group(House::kGroupPWBase).front()->GetNode();
    EXPECT_FLOAT_EQ(first.LocalPosition().y, 4.6f);
    EXPECT_FLOAT_EQ(first.LocalPosition().z, 47.7f);
    EXPECT_FLOAT_EQ(first.LocalScale().x, HallTable::kScale);
}

TEST_F(TabletRowsTest, TabletListQueryCarriesTheShareFlagAndTheFixedPage) {
    user.HallInfo.ancestralHallId = "h7";
    user.StID = "s9";
    for (bool share : {true, false}) {
        user.shareEnter = share;
        // The request is left unanswered, since the recorded URL and method are all that is
        // checked.
        house->LoadPWBase({});
        const std::string& url = requests.back().url;
        EXPECT_NE(url.find("/game/v2/memorial/tablet/list?ancestralHallId=h7&name=&size=10&isShare="),
                  std::string::npos)
            << url;
        // The flag is written with a capital letter, True or False, which differs from how C++ or
        // JSON would print it.
        EXPECT_NE(url.find(std::string("isShare=") + (share ? "True" : "False") + "&stId=s9"),
                  std::string::npos)
            << url;
        EXPECT_EQ(requests.back().method, HttpMethod::Post);
    }
}

TEST_F(TabletRowsTest, EmptyHallRunsTheCallbackAndFailuresAreToasted) {
    int called = 0;
    LoadAltar(0, [&] { ++called; });
    // There is no tablet whose loading could trigger the callback, so an empty list must call it
    // by itself, and only once.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(user.TabletsCount, 0);

    house->LoadPWBase({});
    // Here the request itself fails and the reply text is shown as it is. In the next one the
    // request succeeds but the body reports failure, so the message comes from the JSON and its
    // two tablets are not shown.
    replies.back()(false, "网络错误");
    house->LoadPWBase({});
    replies.back()(true, TabletList(2, false));
    Frames(3);
    EXPECT_EQ(toasts, (std::vector<std::string>{"网络错误", "服务器忙"}));
    EXPECT_TRUE(Group(House::kGroupPWBase).empty());
}

TEST_F(TabletRowsTest, SelectionsFanOutAndCloseUpAfterARemoval) {
    LoadAltar(6);
    for (int i = 0; i < 5; ++i) {
        house->OnPWClick(AltarTablet("t" + std::to_string(i)));
        // Each selected tablet gets time to load before the next click, so the order of the group
        // matches the order of selection.
        Frames(3);
    }
    // Selections alternate around the middle in steps of 3, the right side first: the fourth goes
    // to 6 and the fifth to -6.
    EXPECT_EQ(XsOf(House::kGroupPW), (std::vector<float>{0, 3, -3, 6, -6}));
    EXPECT_EQ(Group(House::kGroupPWBase).size(), 1u);
    ASSERT_EQ(house->pwClicks.size(), 5u);
    EXPECT_EQ(user.GetTabletGridCount(), 5);

    // Selecting an already selected tablet does nothing.
    house->OnPWClick(house->pwClicks[0]);
    EXPECT_EQ(user.GetTabletGridCount(), 5);

    HallTable* second = house->pwClicks[1];
    // The selected tablet remembers its altar slot, which is what lets it return to the same spot.
    EXPECT_EQ(second->pwIndex, 1);
    house->RemovePW(second->tabletData.id, second->pwIndex, second->tabletData, second);
    Frames(3);
    std::vector<float> relaid;
    for (HallTable* t : house->pwClicks) {
        relaid.push_back(t->GetPos().x);
    }
    // Those behind the removed tablet each move up one slot, t2 from -3 to 3 and t3 from 6 to -3,
    // so the outermost slot at -6 falls free.
    EXPECT_EQ(relaid, (std::vector<float>{0, 3, -3, 6}));
    EXPECT_EQ(XsOf(House::kGroupPW), relaid);
    HallTable* back = AltarTablet("t1");
    ASSERT_NE(back, nullptr);
    // Slot 1 times the spacing of 3, although the other selected tablets are still missing from
    // the row.
    EXPECT_FLOAT_EQ(back->GetNode().LocalPosition().x, 3);
    EXPECT_FALSE(user.HasTabletGrid("t1"));
}

TEST_F(TabletRowsTest, ASelectedTabletWithoutAltarSlotGoesToTheEnd) {
    LoadAltar(2);
    UISingleGridData fresh;
    fresh.id = "new";
    fresh.name = "新";
    house->OnPWClick(fresh);
    Frames(3);
    ASSERT_EQ(house->pwClicks.size(), 1u);
    HallTable* t = house->pwClicks[0];
    // -1 marks a tablet that did not come from the altar row.
    EXPECT_EQ(t->pwIndex, -1);
    house->RemovePW("new", -1, fresh, t);
    Frames(3);
    HallTable* back = AltarTablet("new");
    ASSERT_NE(back, nullptr);
    // Slots 0 and 1 belong to the loaded tablets, so the new one gets index 2 and x = 2 * 3 = 6.
    EXPECT_FLOAT_EQ(back->GetNode().LocalPosition().x, 6);
    EXPECT_EQ(back->pwIndex, 2);
    EXPECT_TRUE(house->pwClicks.empty());
}

TEST_F(TabletRowsTest, AnAlreadySelectedTabletStaysOutOfTheAltarRow) {
    UISingleGridData picked;
    picked.id = "t1";
    user.AddTabletGrid(picked);
    LoadAltar(3);
    // The two remaining tablets close up; a gap left for t1 would put the last one at 6. The count
    // still includes all three of the answer.
    EXPECT_EQ(XsOf(House::kGroupPWBase), (std::vector<float>{0, 3}));
    EXPECT_EQ(house->baseCount, 3);
}

TEST_F(TabletRowsTest, WorshipRowGivesPhotoTabletsTwoPlacesAndFetchesThePhoto) {
    GroupTabletItems a;
    a.tabletId = "a";
    a.name = "甲";
    ImgInfo img;
    img.imageUrl = "http://127.0.0.1/p.jpg?v=1";
    img.width = 400;
    img.height = 200;
    a.images.push_back(img);
    GroupTabletItems b;
    b.tabletId = "b";
    GroupTabletItems c;
    c.tabletId = "c";
    user.groupResult.tabletItems = {a, b, c};
    // Fills the altar row first, so that entering has something to clear away.
    LoadAltar(2);
    house->OnUserEnter();
    Frames(3);
    EXPECT_TRUE(house->isEnter);
    EXPECT_TRUE(Group(House::kGroupPWBase).empty());
    // A place is 1.4 wide. The photo tablet takes two, so b starts at 2.8 and c at 4.2, and the
    // parent moves left by half of 4.2.
    EXPECT_EQ(XsOf(House::kGroupPW), (std::vector<float>{0, 2.8f, 4.2f}));
    ASSERT_NE(house->pwPar, nullptr);
    EXPECT_FLOAT_EQ(house->pwPar->LocalPosition().x, -2.1f);
    EXPECT_FLOAT_EQ(Group(House::kGroupPW)[0]->GetNode().LocalScale().x, HallTable::kWorshipScale);

    ASSERT_EQ(pictures,
              (std::vector<std::string>{img.imageUrl + "&x-oss-process=image/resize,m_lfit,h_100,w_200"}));
    auto* tablet = dynamic_cast<HallTable*>(Group(House::kGroupPW)[0]);
    ASSERT_NE(tablet, nullptr);
    // XK stays hidden until the picture arrives, so a slow or failed download leaves no empty
    // frame showing.
    EXPECT_FALSE(tablet->XK->ActiveSelf());
    // The pixel buffer holds four bytes for each of the 200 * 100 pixels.
    pictureReplies[0](true, std::make_shared<engine::Texture>(200, 100, std::vector<uint8_t>(200 * 100 * 4)));
    EXPECT_TRUE(tablet->XK->ActiveSelf());
    // A 2:1 picture covering a 0.2 x 0.3 frame: the height decides.
    EXPECT_FLOAT_EQ(tablet->imgShow->size.y, 0.3f);
    EXPECT_FLOAT_EQ(tablet->imgShow->size.x, 0.6f);

    // Worship-row tablets are not unselected.
    house->RemovePW("b", -1, tablet->tabletData, tablet);
    EXPECT_EQ(Group(House::kGroupPW).size(), 3u);
}

// The shorter side comes back as 100 pixels; the resize joins a query or starts one.
TEST(HallTablePhoto, AskForTheReducedPicture) {
    // 400 x 200 is halved to 200 x 100, and 300 x 600 is divided by three to 100 x 200. The second
    // address has no query yet, so its resize begins with a question mark.
    struct Case {
        const char* url;
        int width, height;
        const char* expected;
    };
    for (const Case& c : {
             Case{"http://img/p.jpg?v=1", 400, 200,
                  "http://img/p.jpg?v=1&x-oss-process=image/resize,m_lfit,h_100,w_200"},
             Case{"http://img/p.jpg", 300, 600,
                  "http://img/p.jpg?x-oss-process=image/resize,m_lfit,h_200,w_100"},
         }) {
        ImgInfo img;
        img.imageUrl = c.url;
        img.width = c.width;
        img.height = c.height;
        EXPECT_EQ(HallTable::PhotoUrl(img), c.expected);
    }
}

TEST_F(TabletRowsTest, NamesReadTopToBottom) {
    // The text is split by character, not by byte: each of these Chinese characters takes several
    // bytes in UTF-8 and must stay whole. An empty name leaves just the fixed ending, without a
    // blank line before it.
    const std::pair<std::string, std::string> cases[] = {
        {"", "之\n位"}, {"李", "李\n之\n位"}, {"张三", "张\n三\n之\n位"}};
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(HallTable::NameLayout(name), text);
    }
    LoadAltar(1);
    auto* t = dynamic_cast<HallTable*>(Group(House::kGroupPWBase)[0]);
    ASSERT_NE(t->txtShow, nullptr);
    EXPECT_EQ(t->txtShow->text, "名\n0\n之\n位");
}

TEST_F(TabletRowsTest, HallEntityIdsCountFromOneHundredAndOne) {
    LoadAltar(2);
    auto tablets = Group(House::kGroupPWBase);
    ASSERT_EQ(tablets.size(), 2u);
    // Every test gets a fresh fixture, so the numbering begins anew here whatever ran before.
    EXPECT_EQ(tablets[0]->Id(), 101);
    EXPECT_EQ(tablets[1]->Id(), 102);
}

TEST_F(TabletRowsTest, DesAllEmptiesTheHall) {
    LoadAltar(3);
    house->OnPWClick(AltarTablet("t0"));
    Frames(3);
    house->DesAll();
    // Removal takes effect with the next frame.
    Frames(1);
    EXPECT_TRUE(entities.GetAllLoadedEntities().empty());
    EXPECT_TRUE(house->pwClicks.empty());
    EXPECT_EQ(house->baseCount, 0);
    // Three tablets had moved this parent to -3. It is kept and reset, so the next row does not
    // start from an old shift.
    EXPECT_FLOAT_EQ(house->pwBasePar->LocalPosition().x, 0);
}

TEST_F(TabletRowsTest, TappingTabletsSelectsAndReturnsThem) {
    engine::ScenePicker picker;
    engine::Camera& cam = HallCameraFor(picker);
    LoadAltar(1);
    // Aims at a point 0.35 above the tablet's origin in its own units, projected through the hall
    // camera, so the tap follows the tablet wherever its row puts it.
    auto screenOf = [&](engine::EntityLogic* e) {
        const glm::vec3 p =
            cam.WorldToScreenPoint(e->GetNode().TransformPoint({0, 0.35f, 0}), picker.Viewport());
        return glm::vec2(p.x, p.y);
    };
    {
        engine::ScopedLogCapture log;
        const glm::vec2 at = screenOf(Group(House::kGroupPWBase)[0]);
        picker.PointerDown(0, at);
        picker.PointerUp(0, at);
        EXPECT_TRUE(log.Contains("当前没有触摸在UI上"));
    }
    Frames(3);
    EXPECT_EQ(user.GetTabletGridCount(), 1);
    ASSERT_EQ(Group(House::kGroupPW).size(), 1u);
    // A press that slides off the tablet does nothing.
    const glm::vec2 at = screenOf(Group(House::kGroupPW)[0]);
    picker.PointerDown(0, at);
    picker.PointerMove(0, {10, 10});
    picker.PointerUp(0, {10, 10});
    Frames(3);
    EXPECT_EQ(user.GetTabletGridCount(), 1);
    picker.PointerDown(0, at);
    picker.PointerUp(0, at);
    Frames(3);
    EXPECT_EQ(user.GetTabletGridCount(), 0);
    EXPECT_TRUE(Group(House::kGroupPW).empty());
    EXPECT_EQ(Group(House::kGroupPWBase).size(), 1u);
}

// A press on the UI that ended elsewhere, or another finger resting on a button, must not make
// the next tap on a tablet count as a tap on the UI.
TEST_F(TabletRowsTest, OnlyThePressOfTheTapDecidesWhetherItIsOverTheUi) {
    engine::Node& canvasNode = scene.CreateRoot("Canvas");
    canvasNode.AddComponent<engine::RectTransform>();
    canvasNode.AddComponent<engine::Canvas>();
    for (const char* name : {"quit", "bag"}) {
        engine::Node& b = canvasNode.CreateChild(name);
        auto& r = b.AddComponent<engine::RectTransform>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({std::string(name) == "quit" ? 0.0f : 200.0f, 0});
        r.SetSizeDelta({100, 100});
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>();
    }
    // The buttons cover 0 to 100 and 200 to 300 across, so 50 and 250 are their centres.
    const glm::vec2 quit = ui.WorldToWindow({50, 50});
    const glm::vec2 bag = ui.WorldToWindow({250, 50});
    engine::ScenePicker picker;
    engine::Camera& cam = HallCameraFor(picker);

    struct Case {
        const char* name;
        int tapPointer;
        std::function<void()> before;
    };
    // In the first case finger 0 is up again before finger 1 taps; in the second, finger 1 is
    // still down on bag while finger 0 taps.
    const Case cases[] = {
        {"a press on quit lifted over bag, then a new finger", 1,
         [&] {
             ui.PointerDown(0, quit);
             ui.PointerMove(0, bag);
             ui.PointerUp(0, bag);
         }},
        {"another finger resting on bag", 0, [&] { ui.PointerDown(1, bag); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tablet still selected from the case before would be left out of the altar row, and the
        // final count of 1 would prove nothing.
        user.RemoveAllTabletGrid();
        LoadAltar(1);
        c.before();
        engine::EntityLogic* tablet = Group(House::kGroupPWBase)[0];
        const glm::vec3 p =
            cam.WorldToScreenPoint(tablet->GetNode().TransformPoint({0, 0.35f, 0}), picker.Viewport());
        const glm::vec2 at(p.x, p.y);
        engine::ScopedLogCapture log;
        // The UI receives each event before the picker, because the picker asks it about this very
        // pointer.
        ui.PointerDown(c.tapPointer, at);
        picker.PointerDown(c.tapPointer, at);
        ui.PointerUp(c.tapPointer, at);
        picker.PointerUp(c.tapPointer, at);
        Frames(3);
        EXPECT_FALSE(log.Contains("当前触摸在UI上"));
        EXPECT_EQ(user.GetTabletGridCount(), 1);
        // Lifts the finger that the second case leaves resting on bag.
        ui.PointerUp(1, bag);
    }
}

}  // namespace
}  // namespace hall
