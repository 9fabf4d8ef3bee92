/*
 * Follows table reads from request to event, with asset sources held in memory, answered by hand
 * or read from a folder. ReadData only records a request; the manager's Update passes it to the
 * loader, whose answer fills the table and queues a success or failure event on the bus. With the
 * frame loop, events are delivered before the store updates, so a result reaches its subscriber
 * one frame after the load. The deferred tests separate the loader's call from its answer, to
 * cover tables and stores that disappear in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/data/DataTableEvents.h"
#include "engine/data/DataTableManager.h"
#include "engine/events/EventBus.h"
#include "unit/engine/data/TestRow.h"

namespace engine {
namespace {

using testing::TestRow;

// Success and failure events reduced to one shape, so a single list shows the order in which they
// arrived.
struct Outcome {
    bool success = false;
    std::string table;
    std::string asset;
    std::string error;
    const void* userData = nullptr;
    uint64_t frame = 0;
};

// A store on a frame loop the way the application runs it: the bus delivers in the events step,
// the store starts its reads in the update step.
class DataTableManagerTest : public ::testing::Test {
protected:
    // MemoryLoader may be called this early because its lambda only keeps the this pointer; the
    // members it uses are touched when a read starts.
    DataTableManagerTest() : manager(bus, MemoryLoader()) {
        // Stepped time makes the frames depend on Advance alone, not on the real clock.
        loop.GetClock().UseSteppedTime(1.0f / 30);
        loop.Add(FramePhase::Events, [this](const FrameTime&) { bus.Update(); });
        loop.Add(FramePhase::Update, [this](const FrameTime&) { manager.Update(); });
        success = EventSubscription(
            bus, LoadDataTableSuccessEventArgs::EventID(), [this](const void*, const GameEventArgs& args) {
                // The cast rests on the event ID: this handler is subscribed to that one ID.
                const auto& e = static_cast<const LoadDataTableSuccessEventArgs&>(args);
                outcomes.push_back(
                    {true, e.DataTableName, e.DataTableAssetName, "", e.UserData, loop.Time().frameCount});
            });
        failure = EventSubscription(
            bus, LoadDataTableFailureEventArgs::EventID(), [this](const void*, const GameEventArgs& args) {
                const auto& e = static_cast<const LoadDataTableFailureEventArgs&>(args);
                outcomes.push_back({false, e.DataTableName, e.DataTableAssetName, e.ErrorMessage, e.UserData,
                                    loop.Time().frameCount});
            });
    }

    AssetBytesLoader MemoryLoader() {
        return [this](const std::string& key, std::function<void(AssetBytes)> done) {
            ++reads;
            readOrder.push_back(key);
            auto it = assets.find(key);
            // Answers before the loader call returns, so a read begins and ends within one manager
            // update. An unknown key gives a failed answer that names the key.
            done(it == assets.end() ? AssetBytes{false, "", "no asset " + key}
                                    : AssetBytes{true, it->second, ""});
        };
    }

    // Builds binary test data from readable text through a throwaway table. ParseText returns an
    // error or nullopt, so a mistake in the text fails the test here instead of showing up later
    // as a bad load.
    std::string BinaryOf(const std::string& text) {
        DataTable<TestRow> table("scratch");
        EXPECT_EQ(table.ParseText(text), std::nullopt);
        return table.ToBinary();
    }

    std::map<std::string, std::string> assets;
    std::vector<std::string> readOrder;
    int reads = 0;
    FrameLoop loop;
    EventBus bus;
    DataTableManager manager;
    // The subscriptions come after the bus in this list and are therefore destroyed before it.
    EventSubscription success;
    EventSubscription failure;
    std::vector<Outcome> outcomes;
    ScopedLogCapture log;
};

TEST_F(DataTableManagerTest, ALoadSucceedsOnALaterFrameWithItsAssetNameAndUserData) {
    // The line starts with a tab, so its first column is empty; then come id, name, flag and
    // count. Row 6 thus has the count 66 that is checked at the end.
    assets["Tables/Test.bytes"] = BinaryOf("\t5\tfive\ttrue\t55\n\t6\tsix\tfalse\t66\n");
    auto* table = manager.CreateDataTable<TestRow>("Test");
    ASSERT_NE(table, nullptr);
    int requester = 0;

    manager.ReadData("Test", "Tables/Test.bytes", 100, &requester);
    EXPECT_EQ(reads, 0) << "nothing is read inside the request";
    EXPECT_EQ(table->Count(), 0u);

    // The first frame runs the events step while the queue is still empty, then the update step
    // reads the asset and queues the event. The second frame's events step delivers it.
    loop.Advance(1, 1.0f / 30);
    EXPECT_EQ(table->Count(), 2u);
    EXPECT_TRUE(outcomes.empty()) << "the event is queued, not delivered in the frame that loaded";

    loop.Advance(1, 1.0f / 30);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].table, "Test");
    EXPECT_EQ(outcomes[0].asset, "Tables/Test.bytes");
    EXPECT_EQ(outcomes[0].userData, &requester);
    EXPECT_EQ(table->GetDataRow(6)->Count, 66);
    EXPECT_EQ(manager.GetDataTable<TestRow>("Test"), table);
}

TEST_F(DataTableManagerTest, TextAssetsAreReadAsTheTextForm) {
    // ReadData takes no format argument. The # line has no number where an id belongs, so the load
    // can only succeed if that line is skipped.
    assets["Tables/Test.txt"] = "#\theader\n\t7\tseven\tFalse\t1\n";
    manager.CreateDataTable<TestRow>("Test");
    manager.ReadData("Test", "Tables/Test.txt", 0, nullptr);
    loop.Advance(2, 1.0f / 30);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].success) << outcomes[0].error;
    EXPECT_EQ(manager.GetDataTable<TestRow>("Test")->GetDataRow(7)->Name, "seven");
}

TEST_F(DataTableManagerTest, FailuresArriveAsFailureEventsWithTheirReason) {
    assets["bad.bytes"] = std::string("\x05\x01", 2);
    manager.CreateDataTable<TestRow>("Test");
    int requester = 0;
    manager.ReadData("Test", "missing.bytes", 0, &requester);
    manager.ReadData("Test", "bad.bytes", 0, &requester);
    manager.ReadData("Nowhere", "bad.bytes", 0, &requester);
    // One frame to run all three reads and one to deliver their events. Equal priorities keep them
    // in request order, which the indexes below rely on.
    loop.Advance(2, 1.0f / 30);

    ASSERT_EQ(outcomes.size(), 3u);
    for (const auto& o : outcomes) {
        EXPECT_FALSE(o.success);
        // The user data comes back on failure too, so a requester can recognise its own read.
        EXPECT_EQ(o.userData, &requester);
    }
    EXPECT_EQ(outcomes[0].asset, "missing.bytes");
    EXPECT_NE(outcomes[0].error.find("no asset missing.bytes"), std::string::npos) << outcomes[0].error;
    // The asset was found but its content could not be parsed; the message names the table and the
    // row.
    EXPECT_NE(outcomes[1].error.find("data table 'Test' row 1"), std::string::npos) << outcomes[1].error;
    EXPECT_NE(outcomes[2].error.find("'Nowhere' does not exist"), std::string::npos) << outcomes[2].error;
    EXPECT_TRUE(log.Contains("cannot load bad.bytes"));
}

TEST_F(DataTableManagerTest, HigherPriorityReadsStartFirst) {
    // Empty but present, so each read finds its asset; only the order of the loader calls matters
    // here.
    assets["a.txt"] = "";
    assets["b.txt"] = "";
    assets["c.txt"] = "";
    manager.CreateDataTable<TestRow>("Test");
    manager.ReadData("Test", "a.txt", 0, nullptr);
    manager.ReadData("Test", "b.txt", 100, nullptr);
    manager.ReadData("Test", "c.txt", 0, nullptr);
    loop.Advance(1, 1.0f / 30);
    // Priority 100 puts b first, although it was requested second; a and c share priority 0 and
    // stay in request order.
    EXPECT_EQ(readOrder, (std::vector<std::string>{"b.txt", "a.txt", "c.txt"}));
}

TEST_F(DataTableManagerTest, TablesAreCreatedOncePerNameAndNeverReplaced) {
    auto* first = manager.CreateDataTable<TestRow>("Test");
    // Asking again with the same row type returns the existing table, so two callers can both
    // create it without losing its rows.
    EXPECT_EQ(manager.CreateDataTable<TestRow>("Test"), first);
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_TRUE(manager.HasDataTable("Test"));
    EXPECT_FALSE(manager.HasDataTable("Other"));
    EXPECT_TRUE(manager.DestroyDataTable("Test"));
    EXPECT_FALSE(manager.DestroyDataTable("Test"));
    EXPECT_EQ(manager.GetDataTable("Test"), nullptr);
}

// Adds nothing to TestRow, so the two differ by type alone.
struct OtherRow : TestRow {};

TEST_F(DataTableManagerTest, ANameTakenByAnotherRowTypeIsRefused) {
    auto* first = manager.CreateDataTable<TestRow>("Test");
    // Refused with null, and the first table stays as it was; the typed lookup below also gives
    // null for the wrong row type instead of a miscast table.
    EXPECT_EQ(manager.CreateDataTable<OtherRow>("Test"), nullptr);
    EXPECT_EQ(manager.GetDataTable<TestRow>("Test"), first);
    EXPECT_EQ(manager.GetDataTable<OtherRow>("Test"), nullptr);
    EXPECT_TRUE(log.Contains("already exists with another row type"));
}

// An asset source that answers whenever the test says, as the asset database will.
class DeferredLoadTest : public ::testing::Test {
protected:
    // Keeps each callback instead of calling it. The callbacks belong to the fixture, so they can
    // outlive a manager created inside a test.
    AssetBytesLoader Loader() {
        return [this](const std::string&, std::function<void(AssetBytes)> done) {
            pending.push_back(std::move(done));
        };
    }
    std::vector<std::function<void(AssetBytes)>> pending;
    EventBus bus;
    ScopedLogCapture log;
};

TEST_F(DeferredLoadTest, LateAnswersReachTheTableOrFailWhenItWasDestroyed) {
    DataTableManager manager(bus, Loader());
    manager.CreateDataTable<TestRow>("Test");
    manager.ReadData("Test", "t.txt", 0, nullptr);
    manager.ReadData("Test", "t.txt", 0, nullptr);
    manager.Update();
    ASSERT_EQ(pending.size(), 2u);
    // Both reads have started, but nothing is queued until an answer arrives.
    EXPECT_EQ(bus.QueuedCount(), 0u);

    // The answer fills the table and queues its event at once, with no further manager update.
    pending[0](AssetBytes{true, "\t1\tone\ttrue\t1\n", ""});
    EXPECT_EQ(manager.GetDataTable<TestRow>("Test")->Count(), 1u);
    EXPECT_EQ(bus.QueuedCount(), 1u);

    // Destroyed and made anew while the second read ran: the answer must not fill the new table.
    manager.DestroyDataTable("Test");
    auto* fresh = manager.CreateDataTable<TestRow>("Test");
    // A table named Test exists again, so looking up the name alone would accept this answer. The
    // store has to tell the new table from the one the read was meant for.
    pending[1](AssetBytes{true, "\t2\ttwo\ttrue\t2\n", ""});
    EXPECT_EQ(fresh->Count(), 0u);
    EXPECT_TRUE(log.Contains("was destroyed while it loaded"));
}

TEST_F(DeferredLoadTest, AStoreWithoutAnAssetSourceFailsItsReads) {
    // Calling an empty std::function throws, so the store has to check for it; the read still ends
    // in a queued event, and the requester isn't left waiting.
    DataTableManager manager(bus, AssetBytesLoader{});
    manager.CreateDataTable<TestRow>("Test");
    manager.ReadData("Test", "t.txt", 0, nullptr);
    manager.Update();
    EXPECT_EQ(bus.QueuedCount(), 1u);
    EXPECT_TRUE(log.Contains("no asset source"));
}

TEST_F(DeferredLoadTest, AnAnswerAfterTheStoreIsGoneIsDropped) {
    {
        DataTableManager manager(bus, Loader());
        manager.CreateDataTable<TestRow>("Test");
        manager.ReadData("Test", "t.txt", 0, nullptr);
        manager.Update();
    }
    ASSERT_EQ(pending.size(), 1u);
    // The manager is already destroyed, so the callback must find that out without touching it.
    // The bus is still alive, and its empty queue shows that the answer was dropped.
    pending[0](AssetBytes{true, "\t1\tone\ttrue\t1\n", ""});
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

// Works on a real folder, with one file below the loader's root and one beside it that keys must
// not reach.
class FolderAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("hall-folder-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(root);
        ASSERT_EQ(WriteFileAtomically(root / "content/Assets/T.txt", "bytes"), std::nullopt);
        // This file really exists, so a refused key can't be explained by a missing file.
        ASSERT_EQ(WriteFileAtomically(root / "secret.txt", "secret"), std::nullopt);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    AssetBytes Load(const std::string& key) {
        AssetBytes result;
        // The callback writes to a local by reference, so this helper only suits a loader that
        // answers before it returns.
        MakeFolderAssetLoader(root / "content")(key, [&](AssetBytes bytes) { result = std::move(bytes); });
        return result;
    }

    std::filesystem::path root;
};

TEST_F(FolderAssetLoaderTest, ReadsKeysBelowTheRootOnly) {
    AssetBytes found = Load("Assets/T.txt");
    EXPECT_TRUE(found.ok);
    EXPECT_EQ(found.bytes, "bytes");

    // Climbing out directly, climbing out from a subfolder, and an absolute path, which would
    // replace the root if simply appended with the path operator. The rest are a missing file, a
    // folder and an empty key; each must give an error and no bytes.
    const std::vector<std::string> refusedKeys = {"../secret.txt",
                                                  "Assets/../../secret.txt",
                                                  (root / "secret.txt").string(),
                                                  "Assets/none.txt",
                                                  "Assets",
                                                  ""};
    for (const std::string& key : refusedKeys) {
        SCOPED_TRACE(key);
        AssetBytes refused = Load(key);
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.bytes.empty());
        EXPECT_FALSE(refused.error.empty());
    }
}

}  // namespace
}  // namespace engine
