#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/DealBaseArgsJson.h"
#include "backend/records/HallRecords.h"
#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "engine/events/EventBus.h"
#include "engine/host/HostTransport.h"

namespace hall {
namespace {

class RecordingTransport final : public engine::HostTransport {
public:
    void Call(const std::string& method, const std::vector<engine::HostValue>& args) override {
        calls.push_back({method, args});
    }
    struct Recorded {
        std::string method;
        std::vector<engine::HostValue> args;
    };
    std::vector<Recorded> calls;
};

// What one DealBaseArgsJson call did: the toasts it showed and the callbacks it ran.
struct Outcome {
    std::vector<std::string> toasts;
    std::optional<std::string> successResult;
    int failures = 0;
};

class DealBaseArgsJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntry::ResetForTests();
        GameEntry::PlatformServices services;
        services.Event = &m_events;
        GameEntry::CustomComponents components;
        components.NativateCall = &m_bridge;
        ASSERT_TRUE(GameEntry::Fill(services, components));
    }
    void TearDown() override { GameEntry::ResetForTests(); }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> toasts;
        for (const auto& call : m_transport.calls) {
            EXPECT_EQ(call.method, "CallTocast");
            toasts.push_back(std::get<std::string>(call.args.at(0)));
        }
        return toasts;
    }

    enum class Variant { Plain, FormBase, MainProcedure };

    Outcome Run(Variant variant, const std::string& text) {
        m_transport.calls.clear();
        Outcome outcome;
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

    RecordingTransport m_transport;
    engine::EventBus m_events;
    NativateCall m_bridge{m_transport, m_events};
};

TEST_F(DealBaseArgsJsonTest, EachVariantReactsToEachKindOfAnswer) {
    const std::string ok = R"({"success":true,"message":"","code":0,"result":"r-1"})";
    const std::string refused = R"({"success":false,"message":"余额不足","code":111,"result":null})";
    const std::string undecodable = R"({"success":"yes"})";
    struct Row {
        Variant variant;
        std::string text;
        std::vector<std::string> toasts;
        std::optional<std::string> successResult;
        int failures;
    };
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
    EXPECT_EQ(Toasts(), std::vector<std::string>{"m"});
}

TEST_F(DealBaseArgsJsonTest, RecordResultReachesTheCallbackWithNestedRecordPresent) {
    std::optional<HallInitResult> hall;
    DealBaseArgsJson<HallInitResult>(R"({"success":true,"result":{"ancestralHallId":"h9"}})",
                                     [&](const HallInitResult& result) { hall = result; });
    ASSERT_TRUE(hall.has_value());
    EXPECT_EQ(hall->ancestralHallId, "h9");
    EXPECT_EQ(hall->userInfo.userType, 0);
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace hall
