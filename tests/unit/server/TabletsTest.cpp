// Tablets: relations from the fixed list, at most twenty photos, and a delete that takes the group
// tablets holding the tablet with it.
#include <atomic>
#include <set>
#include <thread>

#include "ServerHarness.h"

namespace hall::server::test {
namespace {

// Helpers built on Ok are for calls that should succeed. Those returning a BaseTArgs keep the
// success flag and code, so a test can look at a refusal.
class TabletsTest : public ServerTest {
protected:
    // The size of 100 is meant to hold the whole family on one page, since tests compare the count
    // before and after a request.
    std::vector<TabletListResultItem> Tablets() {
        return Ok<std::vector<TabletListResultItem>>(
            Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=100&isShare=False"));
    }
    // Only the key varies, so a refusal can be put down to it. The relation text stays the same
    // even when another key is passed.
    TabletCreateRoot Tablet(const std::string& relationKey) {
        TabletCreateRoot create;
        create.ancestralHallId = "1";
        create.name = "陈新";
        create.relation = "儿子";
        create.relationKey = relationKey;
        return create;
    }
    BaseTArgs<std::string> Create(const TabletCreateRoot& create) {
        return Decode<std::string>(Post("/game/memorial/tablet/create/v6", kMainToken, ToJson(create)));
    }
    // The call to at(0) throws if the details come back without a tablet, where an index would
    // read past the end.
    std::vector<ImgInfo> Photos(const std::string& tabletId) {
        return Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=" + tabletId))
            .tablets.at(0)
            .images;
    }
    // Uploads a new picture first and then names it in an edit. The edit endpoint takes a JSON
    // list, so even a single edit is wrapped in brackets.
    BaseTArgs<std::string> AddPhoto(const std::string& tabletId) {
        TableCreate edit;
        edit.tabletItemId = tabletId;
        edit.imageList.push_back({"", Upload(MakePng(16, 16, false))});
        return Decode<std::string>(Post("/game/memorial/tablet/edit", kMainToken, "[" + ToJson(edit) + "]"));
    }
    BaseTArgs<GroupTabletResult> GroupTablet(int id) {
        return Decode<GroupTabletResult>(
            Get("/game/group/tablet/getById?groupTabletId=" + std::to_string(id)));
    }
};

TEST_P(TabletsTest, RelationsComeFromTheFixedListAndNoOtherIsTaken) {
    const auto relations = Ok<std::vector<GetRelationGrid>>(Get("/game/memorial/tablet/relation/list/v6"));
    ASSERT_FALSE(relations.empty());
    std::set<std::string> keys;
    for (const GetRelationGrid& r : relations) {
        EXPECT_FALSE(r.relationName.empty()) << r.relationKey;
        // The set's insert reports false in second when the key is already there, which is how a
        // duplicate shows.
        EXPECT_TRUE(keys.insert(r.relationKey).second) << "listed twice: " << r.relationKey;
    }
    // These keys must be present; the list may hold more.
    for (const char* key : {"father", "mother", "grandfather", "grandmother", "son", "daughter", "other"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    EXPECT_EQ(
        Ok<std::vector<GetRelationGrid>>(Get("/game/memorial/tablet/relation/list/v6", kCreatorToken)).size(),
        relations.size())
        << "every user gets the same list";

    const std::size_t before = Tablets().size();
    // An unknown key, an empty one, a wrong capital and a trailing space: keys are compared
    // exactly, with no trimming or case folding.
    for (const char* key : {"neighbour", "", "Father", "father "}) {
        const auto refused = Create(Tablet(key));
        EXPECT_FALSE(refused.success) << '"' << key << '"';
        EXPECT_EQ(refused.code, 400) << '"' << key << '"';
    }
    EXPECT_EQ(Tablets().size(), before) << "a refused relation creates nothing";
    // Every key the server lists must also be accepted on create, so the list and the check cannot
    // drift apart.
    for (const GetRelationGrid& r : relations) {
        EXPECT_TRUE(Create(Tablet(r.relationKey)).success) << r.relationKey;
    }
    EXPECT_EQ(Tablets().size(), before + relations.size());
}

TEST_P(TabletsTest, ATabletHoldsAtMostTwentyPhotos) {
    TabletCreateRoot tooMany = Tablet("son");
    // One more than the limit, each a separate upload.
    for (int i = 0; i < 21; ++i) {
        tooMany.images.push_back(Upload(MakePng(16, 16, false)));
    }
    const std::size_t before = Tablets().size();
    const auto refused = Create(tooMany);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.code, 400);
    EXPECT_EQ(Tablets().size(), before);

    // The first twenty uploads of the refused request are used again, so a refusal must not use up
    // or remove the pictures it named. Twenty is the largest count accepted.
    TabletCreateRoot full = tooMany;
    full.images.pop_back();
    const auto created = Create(full);
    ASSERT_TRUE(created.success) << created.message;
    const std::string id = created.result;
    ASSERT_EQ(Photos(id).size(), 20u);

    // An edit adds to the photos already stored instead of replacing them: 20 and 1 make 21, so
    // the limit has to count both.
    const auto editRefused = AddPhoto(id);
    EXPECT_FALSE(editRefused.success) << "an edit may not add a twenty-first";
    EXPECT_EQ(editRefused.code, 400);
    EXPECT_EQ(Photos(id).size(), 20u);

    // The image id is read back from the details, because the upload's return value is not what
    // this endpoint is given.
    ASSERT_TRUE(
        Decode<std::string>(Put("/game/memorial/tablet/delete/image?imageId=" + Photos(id).at(0).imageId))
            .success);
    EXPECT_TRUE(AddPhoto(id).success) << "a freed place takes a photo again";
    EXPECT_EQ(Photos(id).size(), 20u);
}

TEST_P(TabletsTest, EditsAtTheSameTimeOrTwiceInOneListCannotPassTheLimitTogether) {
    // Returns one JSON object without brackets, so that callers can join several into one list.
    const auto edit = [&](const std::string& tabletId, int photos) {
        TableCreate step;
        step.tabletItemId = tabletId;
        for (int i = 0; i < photos; ++i) {
            step.imageList.push_back({"", Upload(MakePng(16, 16, false))});
        }
        return ToJson(step);
    };
    const std::string once = Create(Tablet("son")).result;
    // Each entry alone fits an empty tablet, but together they make 22. Checking each against the
    // count stored before the request would let both through. The list is taken whole or not at
    // all: afterwards there are 0 photos, not 11.
    const auto twice = Decode<std::string>(
        Post("/game/memorial/tablet/edit", kMainToken, "[" + edit(once, 11) + "," + edit(once, 11) + "]"));
    EXPECT_FALSE(twice.success) << "11 and 11 more photos for one tablet in one list";
    EXPECT_EQ(Photos(once).size(), 0u);

    // Four members' edits of 6 photos each arrive together: at most three fit.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string id = Create(Tablet("son")).result;
        // The pictures are uploaded and the bodies built before any thread starts, which leaves
        // only the edits themselves to race.
        std::vector<std::string> bodies;
        for (int k = 0; k < 4; ++k) {
            bodies.push_back("[" + edit(id, 6) + "]");
        }
        std::atomic<int> accepted{0};
        std::vector<std::thread> editors;
        for (const std::string& body : bodies) {
            editors.emplace_back([&, body] {
                httplib::Client client(BaseUrl());
                client.set_read_timeout(30, 0);
                auto result = client.Post("/game/memorial/tablet/edit", {{"X-Access-Token", kMainToken}},
                                          body, "application/json");
                auto answer = result ? DealJson<BaseArgs>(result->body) : std::nullopt;
                // A missing or unreadable reply adds 0, the same as a refusal.
                accepted += answer && answer->success ? 1 : 0;
            });
        }
        for (std::thread& editor : editors) {
            editor.join();
        }
        // Exactly three, since 3 times 6 is 18 and a fourth would make 24. Fewer would mean that
        // an edit with room for it was turned away because of the others.
        EXPECT_EQ(accepted.load(), 3);
        EXPECT_EQ(Photos(id).size(), 18u);
    }
}

TEST_P(TabletsTest, DeletingATabletDeletesTheGroupTabletsHoldingItAndKeepsTheFeed) {
    // The demo's group tablets: 1 holds tablets 1 and 2, 2 holds 4 and 5, 3 holds 4 alone.
    for (int group : {1, 2, 3}) {
        ASSERT_TRUE(GroupTablet(group).success) << group;
    }
    // Compares the total, which does not depend on how many lines fit on the page.
    const auto feed = [&] {
        return Ok<WorshipMessageResult>(
                   Get("/game/group/tablet/worship/message?ancestralHallId=1&pageIndex=1&pageSize=100"))
            .total;
    };
    const int feedBefore = feed();
    ASSERT_GT(feedBefore, 0);

    // Tablet 4 is in groups 2 and 3 and not in group 1, so one delete covers a shared group, a
    // group of its own and an unaffected one.
    ASSERT_TRUE(Decode<std::string>(Put("/game/memorial/tablet/delete/tablet?memorialTabletId=4")).success);

    EXPECT_TRUE(GroupTablet(1).success) << "a group without the tablet stays";
    for (int group : {2, 3}) {
        const auto gone = GroupTablet(group);
        EXPECT_FALSE(gone.success) << group;
        EXPECT_EQ(gone.code, 404) << group;
    }
    std::set<std::string> listed;
    // The list is asked for by type, so both types are gathered into one set. A deleted group left
    // under either would show up.
    for (int type : {1, 2}) {
        for (const auto& record :
             Ok<GroupTabletListResult>(Get("/game/group/tablet/list?ancestralHallId=1&type=" +
                                           std::to_string(type) + "&pageIndex=1&pageSize=50"))
                 .records) {
            listed.insert(record.groupTabletId);
        }
    }
    EXPECT_EQ(listed, (std::set<std::string>{"1"}));
    std::set<std::string> tablets;
    for (const auto& tablet : Tablets()) {
        tablets.insert(tablet.tabletItemId);
    }
    EXPECT_FALSE(tablets.count("4"));
    EXPECT_TRUE(tablets.count("5")) << "the other person of a deleted group keeps the tablet";
    EXPECT_EQ(feed(), feedBefore) << "feed lines stay";
}

INSTANTIATE_TEST_SUITE_P(Stores, TabletsTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
