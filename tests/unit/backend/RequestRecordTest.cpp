/*
 * Follows a request from sending to its answer and checks which of three things happen: a toast,
 * the record callback or the no-record callback. A fake sender keeps the completion callback
 * instead of answering, so a test can change the asker's state before it delivers the answer.
 * Toasts are read back from the fixture's recorded host calls. One table crosses kinds of asker
 * with kinds of answer, and two smaller tests cover plain text requests and an empty sender.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ToastFixture.h"
#include "backend/RequestRecord.h"

namespace hall {
namespace {

// What one request did: what it sent, what was toasted and which callbacks ran.
struct Outcome {
    std::vector<ApiRequest> sent;
    std::vector<std::string> toasts;
    // Stays nullopt when the record callback did not run, which differs from a record that is an
    // empty string.
    std::optional<std::string> record;
    // A count instead of a flag, so a callback that ran twice would show.
    int noRecord = 0;
};

class RequestRecordTest : public testing::ToastFixture {
protected:
    // Screen and ScreenGone are set up alike; they differ in whether Run drops the alive token
    // before answering. Visit has no condition at all, so its answers are always wanted.
    enum class Asker { Screen, ScreenGone, QuietScreen, Visit, NotWantedAnyMore };
    struct Answer {
        bool transportOk;
        std::string text;
    };

    // Turns the row's asker into the AnswerTo under test. The no-record callback is attached in
    // every branch, so a count of zero means it was held back, not that it was absent.
    static AnswerTo For(Asker asker, const std::shared_ptr<bool>& alive, CallBack<> onNoRecord) {
        switch (asker) {
            case Asker::Screen:
            case Asker::ScreenGone:
                return AnswerTo::While(alive).OrElse(std::move(onNoRecord));
            case Asker::QuietScreen:
                return AnswerTo::While(alive).Quietly().OrElse(std::move(onNoRecord));
            case Asker::NotWantedAnyMore:
                return AnswerTo::While([] { return false; }).OrElse(std::move(onNoRecord));
            case Asker::Visit:
                break;
        }
        return AnswerTo{}.OrElse(std::move(onNoRecord));
    }

    // Sends one request for a text record, answers it once the asker is as the row says, and reports.
    Outcome Run(Asker asker, const Answer& answer) {
        // All rows run in one fixture, so toasts left by the row before would otherwise be counted
        // again.
        m_transport.calls.clear();
        Outcome outcome;
        XWebRequest::TextCallBack pending;
        // Storing the callback makes the answer arrive after RequestRecord has returned, as a
        // network answer would.
        const ApiSender send = [&](const ApiRequest& request, XWebRequest::TextCallBack done) {
            outcome.sent.push_back(request);
            pending = std::move(done);
        };
        auto alive = std::make_shared<bool>(true);
        RequestRecord<std::string>(send, {HttpMethod::Put, "https://b.test/game/x?id=1", std::nullopt},
                                   For(asker, alive, [&] { ++outcome.noRecord; }),
                                   [&](std::string record) { outcome.record = std::move(record); });
        if (asker == Asker::ScreenGone) {
            // Releases the only strong reference held here. The ScreenGone rows therefore also
            // require that AnswerTo does not keep the token alive itself.
            alive.reset();
        }
        EXPECT_TRUE(pending);
        // Calling an empty std::function throws, so a missing callback is reported above and then
        // skipped.
        if (pending) {
            pending(answer.transportOk, answer.text);
        }
        outcome.toasts = Toasts();
        return outcome;
    }
};

TEST_F(RequestRecordTest, EachAskerHearsEachKindOfAnswerAsItShould) {
    const Answer ok{true, R"({"success":true,"message":"","code":200,"result":"r-1"})"};
    // The transport succeeded here and the envelope says no, so the toast must be the envelope's
    // message. In the next answer the transport failed and its text is the error.
    const Answer refused{true, R"({"success":false,"message":"余额不足","code":111,"result":null})"};
    const Answer down{false, "Couldn't connect to server"};
    const Answer empty{true, ""};
    const Answer notAnEnvelope{true, "<html>502 Bad Gateway</html>"};
    struct Row {
        const char* name;
        Asker asker;
        Answer answer;
        std::vector<std::string> toasts;
        std::optional<std::string> record;
        int noRecord;
    };
    // Columns are label, asker, answer, expected toasts, expected record and expected no-record
    // count. A refusal to a live screen gives one toast, no record and a count of 1; the same
    // refusal after the screen went gives nothing and a count of 0.
    const std::vector<Row> rows{
        {"success hands the result on", Asker::Screen, ok, {}, "r-1", 0},
        {"a refusal toasts its message", Asker::Screen, refused, {"余额不足"}, std::nullopt, 1},
        {"a transport failure toasts its text",
         Asker::Screen,
         down,
         {"Couldn't connect to server"},
         std::nullopt,
         1},
        {"an empty answer changes nothing", Asker::Screen, empty, {}, std::nullopt, 1},
        {"an answer that is no envelope shows nothing", Asker::Screen, notAnEnvelope, {}, std::nullopt, 1},
        {"after the screen went success is dropped", Asker::ScreenGone, ok, {}, std::nullopt, 0},
        {"after the screen went a refusal is dropped", Asker::ScreenGone, refused, {}, std::nullopt, 0},
        {"after the screen went a failure is dropped", Asker::ScreenGone, down, {}, std::nullopt, 0},
        {"an answer no longer wanted is dropped", Asker::NotWantedAnyMore, ok, {}, std::nullopt, 0},
        {"a quiet request does not toast the transport", Asker::QuietScreen, down, {}, std::nullopt, 1},
        {"a quiet request still toasts a refusal",
         Asker::QuietScreen,
         refused,
         {"余额不足"},
         std::nullopt,
         1},
        {"the visit hears success", Asker::Visit, ok, {}, "r-1", 0},
        {"the visit hears a failure", Asker::Visit, down, {"Couldn't connect to server"}, std::nullopt, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = Run(row.asker, row.answer);
        // The following check indexes the first request, so a wrong size has to stop the test
        // here.
        ASSERT_EQ(outcome.sent.size(), 1u);
        EXPECT_EQ(outcome.sent[0].url, "https://b.test/game/x?id=1");
        EXPECT_EQ(outcome.toasts, row.toasts);
        EXPECT_EQ(outcome.record, row.record);
        EXPECT_EQ(outcome.noRecord, row.noRecord);
    }
}

// Text requests do not look inside the answer: an empty text and invalid JSON both count as
// arrived. Of the three answers two are handed on, and the failed one gives a toast and a count of
// 1.
TEST_F(RequestRecordTest, RequestTextHandsOnEveryArrivedAnswerAndRunsOnNoRecordOnlyForTheTransport) {
    std::vector<std::string> texts;
    int noRecord = 0;
    std::vector<XWebRequest::TextCallBack> pending;
    const ApiSender send = [&](const ApiRequest&, XWebRequest::TextCallBack done) {
        pending.push_back(std::move(done));
    };
    for (int i = 0; i < 3; ++i) {
        RequestText(send, {}, AnswerTo{}.OrElse([&] { ++noRecord; }),
                    [&](const std::string& text) { texts.push_back(text); });
    }
    ASSERT_EQ(pending.size(), 3u);
    pending[0](true, "");
    pending[1](true, "not json");
    pending[2](false, "timed out");
    EXPECT_EQ(texts, (std::vector<std::string>{"", "not json"}));
    EXPECT_EQ(noRecord, 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"timed out"});
}

TEST_F(RequestRecordTest, WithoutASenderNothingIsSentAndNothingRuns) {
    bool ran = false;
    // Both callbacks set the same flag, so one check covers either of them running.
    RequestRecord<std::string>(ApiSender{}, {}, AnswerTo{}.OrElse([&] { ran = true; }),
                               [&](const std::string&) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace hall
