/*
 * Checks that jobs run on worker threads while their completions run on the thread that calls
 * Poll. A job returns nothing for success or an error text, and its completion receives that
 * result; an exception becomes an error text too. Destroying the object finishes the jobs already
 * posted but drops their completions.
 */
#include "engine/base/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Polls until every job handed over has had its completion, for a few seconds at most.
bool PollUntilDone(BackgroundJobs& jobs) {
    // The round limit turns a job that never finishes into a false result instead of an endless
    // loop.
    for (int i = 0; i < 5000 && jobs.Unfinished() > 0; ++i) {
        jobs.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return jobs.Unfinished() == 0;
}

TEST(BackgroundJobs, CompletionsRunOnlyInsidePollWithTheirJobsResults) {
    BackgroundJobs jobs(2);
    const auto owner = std::this_thread::get_id();
    // The marker differs from both possible outcomes, so a slot shows whether its completion has
    // run, and a second run would be noticed.
    std::vector<std::optional<std::string>> results(4, "not yet");
    for (int i = 0; i < 4; ++i) {
        // Both lambdas copy i, because they may run after the loop has moved on. results is
        // captured by reference without a lock, since only completions on the owner thread write
        // to it.
        jobs.Post(
            [i]() -> std::optional<std::string> {
                if (i % 2 == 0) {
                    return std::nullopt;
                }
                return "job " + std::to_string(i) + " failed";
            },
            [&, i](std::optional<std::string> error) {
                EXPECT_EQ(std::this_thread::get_id(), owner);
                EXPECT_EQ(results[i], "not yet") << "a completion runs once";
                results[i] = std::move(error);
            });
    }
    // A job counts as unfinished until its completion has run, so the number is still 4 even if
    // the workers are already done.
    EXPECT_EQ(jobs.Unfinished(), 4u);
    // Gives the workers time to finish, so that a completion started from a worker would be seen
    // by the next check.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(results[0], "not yet") << "nothing runs outside Poll";
    ASSERT_TRUE(PollUntilDone(jobs));
    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{std::nullopt, "job 1 failed", std::nullopt,
                                                                "job 3 failed"}));
}

TEST(BackgroundJobs, JobsRunSideBySideUpToTheThreadCount) {
    BackgroundJobs jobs(3);
    std::mutex mutex;
    std::condition_variable all;
    int arrived = 0;
    for (int i = 0; i < 3; ++i) {
        // Each job waits for the other two: run one after another they would time out.
        jobs.Post(
            [&]() -> std::optional<std::string> {
                std::unique_lock lock(mutex);
                ++arrived;
                all.notify_all();
                // wait_for releases the mutex while it waits, which lets the other jobs in. It
                // returns the predicate's value, so the last job to arrive, finding 3 already
                // reached, passes without waiting. With fewer than three threads the first job
                // times out and reports "ran alone".
                if (!all.wait_for(lock, 5s, [&] { return arrived == 3; })) {
                    return "ran alone";
                }
                return std::nullopt;
            },
            [](std::optional<std::string> error) { EXPECT_EQ(error, std::nullopt); });
    }
    ASSERT_TRUE(PollUntilDone(jobs));
}

TEST(BackgroundJobs, AJobThatThrowsIsReportedAsAFailure) {
    BackgroundJobs jobs(1);
    std::optional<std::string> result;
    jobs.Post([]() -> std::optional<std::string> { throw std::runtime_error("disk on fire"); },
              [&](std::optional<std::string> error) { result = std::move(error); });
    ASSERT_TRUE(PollUntilDone(jobs));
    ASSERT_TRUE(result.has_value());
    // Searches for the exception's text within the result, leaving room for words around it.
    EXPECT_NE(result->find("disk on fire"), std::string::npos) << *result;
}

// Going away while jobs wait: what was handed over is still done, but no completion runs.
TEST(BackgroundJobs, GoingAwayFinishesTheJobsAndRunsNoCompletion) {
    // Declared outside the inner block, like completed, so the jobs' references stay valid while
    // the destructor waits for them.
    std::atomic<int> done{0};
    bool completed = false;
    {
        // One thread and jobs of 2 ms or more mean that jobs are normally still queued when the
        // block ends and the destructor runs.
        BackgroundJobs jobs(1);
        for (int i = 0; i < 5; ++i) {
            jobs.Post(
                [&]() -> std::optional<std::string> {
                    std::this_thread::sleep_for(2ms);
                    ++done;
                    return std::nullopt;
                },
                [&](std::optional<std::string>) { completed = true; });
        }
    }
    EXPECT_EQ(done.load(), 5);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace engine
