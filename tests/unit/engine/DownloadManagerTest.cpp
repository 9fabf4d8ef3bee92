/*
 * Checks the speed counter and the manager that queues downloads, using scripted transfers and a
 * hand-set clock, so neither network nor real time is involved. AddDownload only queues; Update
 * starts transfers up to the limit of two. The test then feeds progress and completion by transfer
 * id, and the manager passes them to the callbacks given with each download.
 */
#include "engine/resource/DownloadManager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace engine {
namespace {

// Transfers that move only when the test says so.
class ScriptedDownloader final : public IDownloader {
public:
    struct Transfer {
        DownloadRequest request;
        ProgressCallback progress;
        CompletionCallback completion;
    };
    DownloadId Start(const DownloadRequest& request, ProgressCallback progress,
                     CompletionCallback completion) override {
        // Ids count from 1 in the order transfers start, which is why the tests can address them
        // as plain numbers.
        const DownloadId id = m_next++;
        running.emplace(id, Transfer{request, std::move(progress), std::move(completion)});
        return id;
    }
    // Drops the transfer with its callbacks uncalled; an unknown id is ignored.
    void Cancel(DownloadId id) override { running.erase(id); }
    void Poll() override {}

    // at throws for an id that is not running, so a wrong number in a test fails loudly.
    void Progress(DownloadId id, int64_t bytes) { running.at(id).progress(bytes); }
    void Finish(DownloadId id, bool ok, std::string body) {
        // The completion is copied out and the entry erased before the call, because erasing
        // destroys the stored callback and the callee may start or cancel transfers, changing the
        // map.
        auto completion = running.at(id).completion;
        running.erase(id);
        completion(ok, std::move(body));
    }

    std::map<DownloadId, Transfer> running;

private:
    DownloadId m_next = 1;
};

TEST(DownloadSpeedCounterTest, ReportsBytesOfTheLastWindow) {
    DownloadSpeedCounter counter(1.0);
    EXPECT_EQ(counter.Speed(0.0), 0.0);
    counter.Add(0.2, 1000);
    counter.Add(0.7, 3000);
    // Both samples lie within the last second: 1000 + 3000.
    EXPECT_DOUBLE_EQ(counter.Speed(0.9), 4000.0);
    EXPECT_DOUBLE_EQ(counter.Speed(1.5), 3000.0);  // the sample at 0.2 left the window
    // The sample added at 0.7 is now a full window old and no longer counts.
    EXPECT_DOUBLE_EQ(counter.Speed(1.7), 0.0);     // a stall reads as zero
    counter.Add(2.0, -50);                         // never negative
    EXPECT_DOUBLE_EQ(counter.Speed(2.0), 0.0);

    DownloadSpeedCounter half(0.5);
    half.Add(10.0, 500);
    // Speed is per second, not per window: 500 bytes in half a second make 1000.
    EXPECT_DOUBLE_EQ(half.Speed(10.1), 1000.0);
}

struct DownloadManagerTest : ::testing::Test {
    ScriptedDownloader downloader;
    double now = 100.0;
    // Allows two transfers at a time and measures speed over one second. Declared last because it
    // refers to downloader and its clock reads now, so both must exist before it and outlive it.
    DownloadManager manager{downloader, 2, [this] { return now; }, 1.0};
};

TEST_F(DownloadManagerTest, SpeedCountsEveryTransferByItsNewBytes) {
    std::vector<int64_t> progress;
    for (int i = 0; i < 2; ++i) {
        // Only the progress callback is set; the manager has to cope with the empty start and
        // completion callbacks.
        manager.AddDownload({"http://x/" + std::to_string(i)},
                            {nullptr, [&](int64_t bytes) { progress.push_back(bytes); }, nullptr});
    }
    manager.Update();
    ASSERT_EQ(downloader.running.size(), 2u);
    now = 100.2;
    downloader.Progress(1, 400);
    downloader.Progress(2, 100);
    now = 100.6;
    // Progress reports running totals, so this one adds 1000 - 400 = 600. With the 400 and 100
    // from before, the window holds 1100.
    downloader.Progress(1, 1000);  // 600 new bytes, not 1000
    EXPECT_DOUBLE_EQ(manager.CurrentSpeed(), 1100.0);
    now = 100.8;
    // Transfer 2 had reported 100 of its 300 bytes, so the completion adds the other 200: 1100 +
    // 200 = 1300.
    downloader.Finish(2, true, std::string(300, 'b'));  // bytes that arrived with the completion count
    EXPECT_DOUBLE_EQ(manager.CurrentSpeed(), 1300.0);
    // The window now begins at 100.5, so the 500 bytes from 100.2 drop out and 600 + 200 remain.
    now = 101.5;
    EXPECT_DOUBLE_EQ(manager.CurrentSpeed(), 800.0);
    now = 103.0;
    EXPECT_DOUBLE_EQ(manager.CurrentSpeed(), 0.0);
    // The bytes counted at completion raise the speed but cause no extra progress call.
    EXPECT_EQ(progress, (std::vector<int64_t>{400, 100, 1000}));
}

TEST_F(DownloadManagerTest, RunsAtMostTheConcurrencyLimitInOrder) {
    std::vector<std::string> started;
    std::vector<std::string> done;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "f" + std::to_string(i);
        // name is copied into the callbacks because it ends with each round of the loop; the two
        // lists are shared by reference.
        manager.AddDownload({"http://x/" + name}, {[&started, name] { started.push_back(name); }, nullptr,
                                                   [&done, name](bool ok, std::string body) {
                                                       done.push_back(name + (ok ? ":" : "!") + body);
                                                   }});
    }
    manager.Update();
    EXPECT_EQ(started, (std::vector<std::string>{"f0", "f1"}));
    EXPECT_EQ(manager.WaitingCount(), 2u);
    // A failure frees its slot like a success, but the next download starts only with the
    // following Update. The error text arrives in place of the body.
    downloader.Finish(1, false, "HTTP 404");
    EXPECT_EQ(manager.WorkingCount(), 1u);
    manager.Update();
    EXPECT_EQ(started, (std::vector<std::string>{"f0", "f1", "f2"}));
    // Both slots empty before the next Update, which then starts f3 as transfer 4.
    downloader.Finish(2, true, "b1");
    downloader.Finish(3, true, "b2");
    manager.Update();
    downloader.Finish(4, true, "b3");
    EXPECT_EQ(done, (std::vector<std::string>{"f0!HTTP 404", "f1:b1", "f2:b2", "f3:b3"}));
    EXPECT_EQ(manager.WaitingCount() + manager.WorkingCount(), 0u);
}

TEST_F(DownloadManagerTest, CancelledDownloadsCallNothingAndFreeTheirSlot) {
    int calls = 0;
    // Given to a and c but not to b, so each call counted belongs to one of the two downloads
    // cancelled later.
    const DownloadManager::Callbacks counting{[&] { ++calls; }, [&](int64_t) { ++calls; },
                                              [&](bool, std::string) { ++calls; }};
    const auto running = manager.AddDownload({"http://x/a"}, counting);
    manager.AddDownload({"http://x/b"}, {});
    const auto waiting = manager.AddDownload({"http://x/c"}, counting);
    manager.Update();
    // The one call is the start of a; c is third in line and still waits.
    EXPECT_EQ(calls, 1);
    calls = 0;
    // Covers both states: a is already running and c is still queued. The manager's ids are used
    // here, while the check below uses the downloader's own id, 1.
    manager.Cancel(running);
    manager.Cancel(waiting);
    EXPECT_EQ(downloader.running.count(1), 0u);  // the transfer itself was dropped
    manager.Update();
    // b goes on running, and the slot freed by a must not bring the cancelled c to life.
    EXPECT_EQ(manager.WorkingCount(), 1u);
    EXPECT_EQ(manager.WaitingCount(), 0u);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
