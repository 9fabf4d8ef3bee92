/*
 * Lays offerings in a hall and checks where they end up, what they replace and when they go out.
 * The fixture registers the items and an anchor grid, tests call the house's Create methods, and
 * Frames advances the game so that the goods can load, fly or burn. Results are then read from the
 * entity groups and from the user's records, so a check made before enough frames have run would
 * see a hall that is not yet settled. PlaceFor is tested both alone and as the source of the
 * position handed to a Create call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HallFixture.h"
#include "engine/scene/ParticleEmitter.h"
#include "hall/CameraEvents.h"
#include "hall/Goods.h"
#include "hall/HouseGridTra.h"
#include "hall/OfferingPlaces.h"

namespace hall {
namespace {

class OfferingsTest : public testing::HallFixture {
protected:
    // Tests refer to these items by id, so changing a type, a category or a name here can move an
    // item to another place rule. The last number of 301 and 302 is the burning time in seconds.
    OfferingsTest() {
        Item(201, 2, "菜品");
        Item(202, 2, "菜品");
        Item(401, 4, "水果");
        Item(501, 2, "菜品", "全猪");
        Item(502, 2, "菜品", "全羊");
        Item(801, 8, "鲜花");
        Item(802, 8, "花篮", "铭记于心");
        Item(803, 8, "花圈", "永垂不朽");
        Item(601, 6, "上香");
        Item(701, 7, "点烛");
        Item(101, 1, "长明灯");
        Item(102, 1, "长明灯");
        Item(301, 5, "火供", "", 60);
        Item(302, 5, "火供", "", 30);
        // Five places to a row, 1.1 apart, the next row 1 further back: i = 6 gives x = -2.2 + 1.1
        // = -1.1 and z = 42 + 1 = 43.
        for (int i = 0; i < 9; ++i) {
            grid.TPos.push_back(
                {-2.2f + 1.1f * static_cast<float>(i % 5), 2, 42 + static_cast<float>(i / 5)});
        }
        grid.QZY = {{-2.2f, 2.1f, 41}, {2.2f, 2.1f, 41}};
        grid.HPos = {{-3.3f, 2, 42}, {3.3f, 2, 42}};
        grid.FPos = {{-2, 0, 38}, {2, 0, 38}};
        grid.LaZhu = {{-1.5f, 2.2f, 43}, {1.5f, 2.2f, 43}};
        grid.ChangMingDeng = {{-4, 2, 44}, {4, 2, 44}};
        // The user gets a copy, so this has to come after every list is filled; a later change to
        // grid would not reach the house.
        user.HouseGridTra = std::make_shared<HouseGridTra>(grid);
        // The handler writes to follow through this. The subscription is declared after follow and
        // is therefore destroyed before it.
        cameraEvents = engine::EventSubscription(
            bus, CameraTweenEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& a) {
                const auto& e = static_cast<const CameraTweenEventArgs&>(a);
                follow.push_back(e.IsDown);
            });
    }
    // Casts each entity of the group and skips what is not a Goods, keeping the group's order. The
    // pointers are only good until the house removes the goods.
    std::vector<Goods*> Standing(const char* group, int itemId) const {
        std::vector<Goods*> found;
        for (engine::EntityLogic* e : Group(group)) {
            if (auto* g = dynamic_cast<Goods*>(e); g && g->GetItemID() == itemId) {
                found.push_back(g);
            }
        }
        return found;
    }
    // Records a failure unless exactly one such item stands. With none it returns 99, a position
    // no test expects, instead of indexing an empty vector.
    float XOf(int itemId) const {
        auto g = Standing(House::kGroupProp, itemId);
        EXPECT_EQ(g.size(), 1u) << itemId;
        return g.empty() ? 99.0f : g[0]->GetNode().LocalPosition().x;
    }

    // Gives null when either the child node or its emitter is absent. The pointer leads into the
    // component, so it must not outlive the goods.
    static const engine::ParticleSystem* Fx(const Goods& g, const char* name) {
        const engine::Node* n = g.GetNode().Find(name);
        const auto* e = n ? n->GetComponent<engine::ParticleEmitter>() : nullptr;
        return e ? &e->system : nullptr;
    }

    HouseGridTra grid;
    std::vector<int> follow;
    engine::EventSubscription cameraEvents;
};

TEST_F(OfferingsTest, RowCountAndFlowerSlots) {
    // Up to six there is no extra row, then one starts with every third item: 7 and 9 give 1, 10
    // and 12 give 2, 13 gives 3.
    const std::pair<int, int> counts[] = {{0, 0}, {5, 0}, {6, 0}, {7, 1}, {9, 1}, {10, 2}, {12, 2}, {13, 3}};
    for (auto [n, k] : counts) {
        EXPECT_EQ(House::RowCount(n), k) << n;
    }
    // The two sides take turns moving out by 1.1, the left one first: k = 1 moves only the left to
    // -4.4, k = 2 brings the right to 4.4.
    const float right[] = {3.3f, 3.3f, 4.4f, 4.4f, 5.5f};
    const float left[] = {-3.3f, -4.4f, -4.4f, -5.5f, -5.5f};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_FLOAT_EQ(House::RightFlowerSlot(k), right[k]) << k;
        EXPECT_FLOAT_EQ(House::LeftFlowerSlot(k), left[k]) << k;
    }
}

TEST_F(OfferingsTest, FlowersMoveOutAsTheTableFills) {
    // With both whole animals present the table does not shift, which leaves the number of dishes
    // as the only thing that changes in the loop.
    house->CreateGoods(501, grid.QZY[0], false);
    house->CreateGoods(502, grid.QZY[1], false);
    Item(811, 8, "鲜花");
    house->CreateGoods(801, grid.HPos[0], false);
    house->CreateGoods(811, grid.HPos[1], false);
    for (int i = 0; i < 7; ++i) {
        Item(900 + i, 2, "菜品");
        house->CreateGoods(900 + i, grid.TPos[static_cast<size_t>(i)], false);
        Frames(2);
        // The seventh dish, i = 6, raises RowCount to 1. Slot 1 is -4.4 on the left but still 3.3
        // on the right, so just one bouquet moves.
        EXPECT_FLOAT_EQ(XOf(801), i < 6 ? -3.3f : -4.4f) << i;
        EXPECT_FLOAT_EQ(XOf(811), 3.3f) << i;
    }
    // Eleven goods were created, but the two whole animals and the two bouquets are not counted.
    EXPECT_EQ(house->centitiesCount, 7);
}

TEST_F(OfferingsTest, WholeAnimalsShiftTheTableTowardsTheMiddle) {
    // The dishes are laid at 2.2 and -2.2. Without animals both end up 1.1 nearer the middle, with
    // one animal only the left dish does, and with two neither.
    const struct {
        int animals;
        float right;
        float left;
    } cases[] = {{0, 1.1f, -1.1f}, {1, 2.2f, -1.1f}, {2, 2.2f, -2.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animals);
        // The cases share one house, so each first clears the goods and the animal list of the
        // case before; the expected shifts depend on the number of animals.
        house->DesAll();
        house->OnUserEnter();  // empties the whole-animal list
        Frames(1);
        for (int a = 0; a < c.animals; ++a) {
            house->CreateGoods(501 + a, grid.QZY[static_cast<size_t>(a)], false);
        }
        house->CreateGoods(201, {2.2f, 2, 42}, false);
        house->CreateGoods(202, {-2.2f, 2, 42}, false);
        Frames(2);
        EXPECT_NEAR(XOf(201), c.right, 1e-5f);
        EXPECT_NEAR(XOf(202), c.left, 1e-5f);
        if (c.animals > 0) {
            EXPECT_FLOAT_EQ(XOf(501), -2.2f);
        }
        EXPECT_EQ(house->centitiesCount, 2);
    }
}

TEST_F(OfferingsTest, TheSameFruitTwiceIsOnlyShownOffAgain) {
    house->CreateGoods(401, grid.TPos[0], false);
    Frames(2);
    ASSERT_EQ(Standing(House::kGroupProp, 401).size(), 1u);
    // The position is read back from the goods because the table shift can put a fruit elsewhere
    // than the anchor it was given.
    const glm::vec3 place = Standing(House::kGroupProp, 401)[0]->GetPos();
    const GetPosArg again = PlaceFor(items[401]);
    EXPECT_TRUE(again.isGet);
    // An item that already stands gets its own anchor again, not the next free one, TPos[1].
    EXPECT_EQ(again.Pos, grid.TPos[0]);

    house->CreateGoods(401, grid.TPos[0], true);
    Frames(2);
    // The second offering goes into the temporary group as a copy, while the first fruit stays in
    // the prop group.
    auto copies = Standing(House::kGroupTemp, 401);
    ASSERT_EQ(copies.size(), 1u);
    // Flies in, pauses a second, then flies to the fruit's place.
    Frames(10);
    // Twelve frames after its creation the copy hangs at height 3 and z 42; 22 frames later it has
    // flown down and been removed.
    EXPECT_NEAR(copies[0]->GetPos().y, 3, 1e-3f);
    EXPECT_NEAR(copies[0]->GetPos().z, 42, 1e-3f);
    Frames(22);
    EXPECT_TRUE(Standing(House::kGroupTemp, 401).empty());
    EXPECT_EQ(Standing(House::kGroupProp, 401).size(), 1u);
    EXPECT_EQ(Standing(House::kGroupProp, 401)[0]->GetPos(), place);
    EXPECT_EQ(house->centitiesCount, 1);
    EXPECT_EQ(user.Entities.size(), 1u);
    // Two fruits were created, yet the camera was told just twice in all, IsDown 0 and then 1.
    EXPECT_EQ(follow, (std::vector<int>{0, 1}));

    // Restored twice without animation: no copy is left standing.
    house->CreateGoods(401, grid.TPos[0], false);
    Frames(3);
    EXPECT_TRUE(Standing(House::kGroupTemp, 401).empty());
    EXPECT_EQ(Standing(House::kGroupProp, 401).size(), 1u);
}

TEST_F(OfferingsTest, IncenseAndCandlesAreReplaced) {
    Item(602, 6, "上香");
    Item(702, 7, "点烛");
    house->CreateThurification(601, grid.Xiang, false);
    house->CreateCandles(701, grid.LaZhu, false);
    Frames(2);
    house->CreateThurification(602, grid.Xiang, false);
    house->CreateCandles(702, grid.LaZhu, false);
    Frames(2);
    EXPECT_TRUE(Standing(House::kGroupProp, 601).empty());
    EXPECT_TRUE(Standing(House::kGroupProp, 701).empty());
    EXPECT_EQ(Standing(House::kGroupProp, 602).size(), 1u);
    auto candles = Standing(House::kGroupProp, 702);
    ASSERT_EQ(candles.size(), 2u);
    // One candle stands at each anchor, in the order of the list.
    EXPECT_EQ(candles[0]->GetPos(), grid.LaZhu[0]);
    EXPECT_EQ(candles[1]->GetPos(), grid.LaZhu[1]);
    // One incense and two candles; the entries of 601 and 701 must have left the list along with
    // their entities.
    EXPECT_EQ(user.Entities.size(), 3u);
    // Incense and candles take no registered place.
    EXPECT_TRUE(user.PosDic.empty());
}

TEST_F(OfferingsTest, AWreathStandsAsAMirroredPair) {
    const glm::vec3 place{4.5f, 1, 44};
    house->CreateHQ(803, place, false, false);
    Frames(2);
    auto pair = Standing(House::kGroupProp, 803);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0]->GetPos(), place);
    // The partner has x negated and the same height and depth. Only the wreath at the given place
    // is registered in PosDic, so the pair counts as one place.
    EXPECT_EQ(pair[1]->GetPos(), glm::vec3(-4.5f, 1, 44));
    EXPECT_EQ(user.PosDic.size(), 1u);
    EXPECT_EQ(user.PosDic.at(place), pair[0]);
    EXPECT_FALSE(house->isHasDown);  // only CreateGoods marks baskets and wreaths

    house->CreateHQ(803, place, true, true);
    // Forty frames let an animated offering finish, after which the repeated wreath has added
    // nothing to the pair.
    Frames(40);
    EXPECT_EQ(Standing(House::kGroupProp, 803).size(), 2u);
    EXPECT_EQ(user.Entities.size(), 2u);
}

TEST_F(OfferingsTest, ALampOfTheSameItemIsLeftAloneAnotherReplacesBoth) {
    house->CreateLamps(101, grid.ChangMingDeng, 3600, false);
    Frames(2);
    auto first = Standing(House::kGroupCMD, 101);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->cTime, 3600);
    house->CreateLamps(101, grid.ChangMingDeng, 10, false);
    Frames(2);
    // This compares pointers: the same two lamps must still stand, not equal ones built anew.
    EXPECT_EQ(Standing(House::kGroupCMD, 101), first);
    house->CreateLamps(102, grid.ChangMingDeng, 7200, false);
    Frames(2);
    EXPECT_TRUE(Standing(House::kGroupCMD, 101).empty());
    EXPECT_EQ(Standing(House::kGroupCMD, 102).size(), 2u);
    EXPECT_EQ(user.EntitiesCMD.size(), 2u);
}

TEST_F(OfferingsTest, FiresBurnOutAndTheFireNodeFollowsTheLast) {
    engine::Node* fireNode = houseNode->Find("Fire");
    const GetPosArg first = PlaceFor(items[301]);
    ASSERT_TRUE(first.isGet);
    house->CreateFire(301, first.Pos);
    int frames = 0;
    // The fire is registered some frames after its creation. The limit of ten keeps a fire that
    // never arrives from hanging the test.
    while (user.FireDics.empty() && frames < 10) {
        Frames(1, 0.5f);
        ++frames;
    }
    ASSERT_EQ(user.FireDics.size(), 1u);
    EXPECT_TRUE(fireNode->ActiveSelf());
    const GetPosArg second = PlaceFor(items[302]);
    // The burning fire occupies FPos[0], so the second one must be looked up after the first is
    // registered.
    EXPECT_EQ(second.Pos, grid.FPos[1]);
    house->CreateFire(302, second.Pos);
    Frames(3, 0.5f);
    ASSERT_EQ(user.FireDics.size(), 2u);
    // 30 s of game time pass; the shorter fire goes out, the node stays on.
    Frames(58, 0.5f);
    ASSERT_EQ(user.FireDics.size(), 2u);
    Frames(2, 0.5f);
    EXPECT_EQ(user.FireDics.size(), 1u);
    EXPECT_TRUE(fireNode->ActiveSelf());
    // The 60 s fire: 120 frames of 0.5 s make exactly 60 s, the next one is past it.
    Frames(120 - 63, 0.5f);
    EXPECT_EQ(user.FireDics.size(), 1u);
    Frames(1, 0.5f);
    EXPECT_TRUE(user.FireDics.empty());
    // One remaining fire was enough to keep the node on; it goes off with the last.
    EXPECT_FALSE(fireNode->ActiveSelf());
    EXPECT_TRUE(Group(House::kGroupHuoGong).empty());
}

TEST_F(OfferingsTest, PlacesAreChosenByKind) {
    // Type and category say flowers, but the name of a whole pig sends the item to the animal
    // places.
    Item(503, 8, "鲜花", "全猪");
    EXPECT_EQ(PlaceFor(items[503]).Pos, grid.QZY[0]);
    EXPECT_EQ(PlaceFor(items[701]).Pos, grid.LaZhu[0]);
    EXPECT_EQ(PlaceFor(items[101]).Pos, grid.ChangMingDeng[0]);
    EXPECT_EQ(PlaceFor(items[801]).Pos, grid.HPos[0]);
    const GetPosArg incense = PlaceFor(items[601]);
    EXPECT_TRUE(incense.isGet);
    // Incense is granted a place without a position, so isGet has to be checked and Pos alone does
    // not tell success from failure.
    EXPECT_EQ(incense.Pos, glm::vec3(0));
    EXPECT_EQ(PlaceFor(items[201]).Pos, grid.TPos[0]);
    house->CreateGoods(501, grid.QZY[0], false);
    house->CreateGoods(502, grid.QZY[1], false);
    Frames(2);
    // Both animal places are taken, and the item does not fall back to a flower place although its
    // type is 8.
    EXPECT_FALSE(PlaceFor(items[503]).isGet);
}

// The first rule of the place table that fits wins: a name beats a design word, a design word
// beats the fire type.
TEST_F(OfferingsTest, APlaceRuleEarlierInTheTableWins) {
    // Each item fits two rules. 504 is incense by category but a whole sheep by name, so it goes
    // to QZY; 702 and 602 have the fire type 5, but their category leads to the candle place and
    // to the zero position.
    Item(504, 2, "上香", "全羊");
    Item(702, 5, "点烛");
    Item(602, 5, "上香");
    struct Case {
        int id;
        const std::vector<glm::vec3>* list;
    };
    const glm::vec3 zero(0);
    for (const Case& c : {Case{504, &grid.QZY}, Case{702, &grid.LaZhu}, Case{602, nullptr}}) {
        SCOPED_TRACE(c.id);
        const GetPosArg place = PlaceFor(items[c.id]);
        EXPECT_TRUE(place.isGet);
        EXPECT_EQ(place.Pos, c.list ? c.list->front() : zero);
    }
}

TEST_F(OfferingsTest, WithoutAHallOrAGridNoPlaceIsFound) {
    for (int id : {601, 201, 301, 501}) {
        SCOPED_TRACE(id);
        // Even incense, which needs no anchor, is refused when the hall or the grid is null. The
        // last check of the loop shows that the null was the reason.
        EXPECT_FALSE(PlaceFor(items[id], nullptr, user.HouseGridTra.get()).isGet);
        EXPECT_FALSE(PlaceFor(items[id], house, nullptr).isGet);
        EXPECT_TRUE(PlaceFor(items[id], house, user.HouseGridTra.get()).isGet);
    }
}

}  // namespace
}  // namespace hall

namespace hall {
namespace {

TEST_F(OfferingsTest, AFireFlamesWhileItBurnsDiesDownAtTheEndAndStopsWhenOut) {
    house->CreateFire(302, PlaceFor(items[302]).Pos);
    Frames(6, 0.5f);
    auto fires = Standing(House::kGroupHuoGong, 302);
    ASSERT_EQ(fires.size(), 1u);
    // The goods are destroyed when the fire goes out, so the end is checked through this
    // reference, which then yields null, and not through the old pointer.
    engine::NodeRef fire = fires[0]->GetNode().Ref();
    const engine::ParticleSystem* flames = Fx(*fires[0], "flameFx");
    ASSERT_TRUE(flames);
    EXPECT_GT(flames->Particles().size(), 0u);
    EXPECT_FLOAT_EQ(flames->rateScale, 1);
    // Two seconds at full strength, then the last two of its 30 s: far fewer flames.
    uint64_t before = flames->Emitted();
    Frames(4, 0.5f);
    const uint64_t early = flames->Emitted() - before;
    // Four frames of 0.5 s make 2 s, so 40 flames mean about 20 a second at a rate scale of 1.
    EXPECT_NEAR(static_cast<double>(early), 40, 2);
    while (fires[0]->timer < 28 && !user.FireDics.empty()) {
        Frames(1, 0.5f);
    }
    ASSERT_FALSE(user.FireDics.empty());
    before = flames->Emitted();
    // 1.5 s from timer 28 stays below 30, so the fire still burns. At full rate about 30 flames
    // would come, well over the limit of half of 40.
    Frames(3, 0.5f);
    ASSERT_FALSE(user.FireDics.empty());
    EXPECT_LT(flames->Emitted() - before, early / 2);
    EXPECT_GT(flames->Particles().size(), 0u);
    Frames(3, 0.5f);
    // Out: the fire and its flames are gone from the hall.
    EXPECT_TRUE(user.FireDics.empty());
    EXPECT_EQ(fire.Get(), nullptr);
    EXPECT_TRUE(Group(House::kGroupHuoGong).empty());
}

TEST_F(OfferingsTest, AnOfferingSparklesOnceWhereItLandsAndNotWhenRestored) {
    house->CreateGoods(201, grid.TPos[0], false);
    Frames(40);
    auto restored = Standing(House::kGroupProp, 201);
    ASSERT_EQ(restored.size(), 1u);
    // The emitter is there but has released nothing, so a restored offering differs from a flown
    // one only in never being started.
    EXPECT_EQ(Fx(*restored[0], "sparkle")->Emitted(), 0u);

    house->CreateGoods(401, grid.TPos[1], true);
    Frames(2);
    auto landing = Standing(House::kGroupProp, 401);
    ASSERT_EQ(landing.size(), 1u);
    const engine::ParticleSystem* sparkle = Fx(*landing[0], "sparkle");
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->Emitted(), 0u);  // not while it flies in
    Frames(40);
    EXPECT_EQ(sparkle->Emitted(), 12u);
    Frames(40);
    // Emitted is a running total, so the same 12 after another 40 frames rules out a second burst.
    EXPECT_EQ(sparkle->Emitted(), 12u);
    EXPECT_TRUE(sparkle->Particles().empty());
}

}  // namespace
}  // namespace hall
