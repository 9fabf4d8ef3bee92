/*
 * Runs DealBaseArgsJson on server answers and records which toasts and callbacks result. Run picks
 * one of three failure policies, collects the effects in an Outcome and hands it to a table of
 * expectations. The policies differ in whether a refusal shows its message, and in whether an
 * answer that cannot be decoded counts as a failure.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ToastFixture.h"
#include "backend/DealBaseArgsJson.h"
#include "backend/records/HallRecords.h"

namespace hall {
namespace {

// What one DealBaseArgsJson call did: the toasts it showed and the callbacks it ran.
struct Outcome {
    std::vector<std::string> toasts;
    // Stays empty when the success callback did not run, which keeps that apart from a success
    // with an empty result.
    std::optional<std::string> successResult;
    int failures = 0;
};

class DealBaseArgsJsonTest : public testing::ToastFixture {
protected:
    // Plain passes no failure callback, FormBase passes one wrapped in SilentFailure, and
    // MainProcedure passes one wrapped in ToastThenFailure.
    enum class Variant { Plain, FormBase, MainProcedure };

    Outcome Run(Variant variant, const std::string& text) {
        // Forgets what earlier rows recorded, so the toasts read at the end belong to this call
        // alone.
        m_transport.calls.clear();
        Outcome outcome;
        // The callbacks write to the local outcome by reference, so they must run before Run
        // returns.
        CallBack<std::string> onSuccess = [&](std::string result) { outcome.successResult = result; };
        CallBack<> onFail = [&] { ++outcome.failures; };
        switch (variant) {
            case Variant::Plain:
                DealBaseArgsJson<std::string>(text, onSuccess);
                break;
            case Variant::FormBase:
                DealBaseArgsJson<std::string>(text, onSuccess, SilentFailure{onFail});
                break;
            case Variant::MainProcedure:
                DealBaseArgsJson<std::string>(text, onSuccess, ToastThenFailure{onFail});
                break;
        }
        outcome.toasts = Toasts();
        return outcome;
    }
};

TEST_F(DealBaseArgsJsonTest, EachVariantReactsToEachKindOfAnswer) {
    const std::string ok = R"({"success":true,"message":"","code":0,"result":"r-1"})";
    const std::string refused = R"({"success":false,"message":"余额不足","code":111,"result":null})";
    // Valid JSON, but success is a string where a boolean is expected, so it cannot be read as an
    // answer.
    const std::string undecodable = R"({"success":"yes"})";
    struct Row {
        Variant variant;
        std::string text;
        std::vector<std::string> toasts;
        std::optional<std::string> successResult;
        int failures;
    };
    // A refusal shows 余额不足 under Plain and MainProcedure, and runs the failure callback under
    // FormBase and MainProcedure. Empty or unreadable text shows no toast in any row, and just
    // MainProcedure reports it as a failure.
    const std::vector<Row> rows{
        {Variant::Plain, ok, {}, "r-1", 0},
        {Variant::Plain, refused, {"余额不足"}, std::nullopt, 0},
        {Variant::Plain, "", {}, std::nullopt, 0},
        {Variant::Plain, undecodable, {}, std::nullopt, 0},
        {Variant::Plain, "not json", {}, std::nullopt, 0},
        {Variant::FormBase, ok, {}, "r-1", 0},
        {Variant::FormBase, refused, {}, std::nullopt, 1},
        {Variant::FormBase, "", {}, std::nullopt, 0},
        {Variant::FormBase, undecodable, {}, std::nullopt, 0},
        {Variant::MainProcedure, ok, {}, "r-1", 0},
        {Variant::MainProcedure, refused, {"余额不足"}, std::nullopt, 1},
        // The main procedure's fallback runs for an answer that is no envelope as for a refusal.
        {Variant::MainProcedure, "", {}, std::nullopt, 1},
        {Variant::MainProcedure, undecodable, {}, std::nullopt, 1},
        {Variant::MainProcedure, "<html>502 Bad Gateway</html>", {}, std::nullopt, 1},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // Names the row by index in failure messages, since the rows share the same checks.
        SCOPED_TRACE("row " + std::to_string(i));
        const auto outcome = Run(rows[i].variant, rows[i].text);
        EXPECT_EQ(outcome.toasts, rows[i].toasts);
        EXPECT_EQ(outcome.successResult, rows[i].successResult);
        EXPECT_EQ(outcome.failures, rows[i].failures);
    }
}

TEST_F(DealBaseArgsJsonTest, MissingCallbacksAreAllowed) {
    DealBaseArgsJson<std::string>(R"({"success":true,"result":"x"})", {});
    DealBaseArgsJson<std::string>(R"({"success":false,"message":"m"})", {}, SilentFailure{});
    DealBaseArgsJson<std::string>(R"({"success":false,"message":"m"})", {}, ToastThenFailure{});
    // Three calls leave one toast: the success shows none, the silent refusal shows none, and the
    // last one shows m although its callback is empty.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"m"});
}

TEST_F(DealBaseArgsJsonTest, RecordResultReachesTheCallbackWithNestedRecordPresent) {
    std::optional<HallInitResult> hall;
    DealBaseArgsJson<HallInitResult>(R"({"success":true,"result":{"ancestralHallId":"h9"}})",
                                     [&](const HallInitResult& result) { hall = result; });
    ASSERT_TRUE(hall.has_value());
    EXPECT_EQ(hall->ancestralHallId, "h9");
    // The answer holds no userInfo, yet the nested record can be read and its type is 0.
    EXPECT_EQ(hall->userInfo.userType, 0);
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace hall
