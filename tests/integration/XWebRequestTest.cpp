/*
 * Drives XWebRequest through a real HttpClient against a server on loopback, checking both the
 * requests sent and the outcomes handed to the callbacks. A test scripts replies with server.On,
 * starts a request on web, then polls client until a callback has run or nothing is in flight, and
 * reads the outcome or server.Seen() after that. Record and GetPic write through references into
 * outcome structs owned by the test body, so an outcome has to stay alive until its request is
 * over.
 */
#include "backend/XWebRequest.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "ImageFixtures.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"

namespace hall {
namespace {

constexpr const char* kToken = "tok-123";

struct TextOutcome {
    int calls = 0;
    bool isSuccess = false;
    std::string text;
};

class XWebRequestTest : public ::testing::Test {
protected:
    // Counts calls instead of setting a flag, so a callback run twice shows as 2; the other fields
    // keep the values of the latest call.
    XWebRequest::TextCallBack Record(TextOutcome& outcome) {
        return [&outcome](bool isSuccess, std::string text) {
            ++outcome.calls;
            outcome.isSuccess = isSuccess;
            outcome.text = std::move(text);
        };
    }
    bool PumpUntil(const std::function<bool()>& done) {
        return test::PumpUntil(done, [this] { client.Poll(); });
    }
    // Polls a little longer so a second, wrong callback would have time to show.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The order matters: members are built top down, so client exists before web is handed it, and
    // destroyed bottom up, so server goes last.
    test::LoopbackServer server;
    engine::HttpClient client;
    XWebRequest web{client};
};

TEST_F(XWebRequestTest, HttpStatusDecidesTheOutcomeNotTheEnvelope) {
    // The same body is sent with 404 and with 500 although its code says 404, so the text expected
    // for /broken can only come from the HTTP status line. /refused is the reverse: its envelope
    // says 500 and success false, yet status 200 makes it a success and the body arrives
    // unchanged.
    const std::string failedEnvelope = R"({"success":false,"message":"不存在","code":404})";
    const std::string refusedEnvelope = R"({"success":false,"message":"余额不足","code":500})";
    server.On("/missing", test::Reply{404, failedEnvelope});
    server.On("/broken", test::Reply{500, failedEnvelope});
    server.On("/refused", test::Reply{200, refusedEnvelope});

    struct Case {
        const char* path;
        bool isSuccess;
        std::string text;
    };
    const Case cases[] = {
        {"/missing", false, "HTTP/1.1 404 Not Found"},
        {"/broken", false, "HTTP/1.1 500 Internal Server Error"},
        {"/refused", true, refusedEnvelope},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TextOutcome outcome;
        web.DoGet(server.Url(c.path), kToken, Record(outcome));
        ASSERT_TRUE(PumpUntil([&] { return outcome.calls > 0; }));
        Settle();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.isSuccess, c.isSuccess);
        EXPECT_EQ(outcome.text, c.text);
    }
}

TEST_F(XWebRequestTest, EachVerbSendsExactlyItsHeadersAndBody) {
    server.On("/api", test::Reply{200, "{}"});
    const std::string json = R"({"name":"张三"})";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> send;
        const char* method;
        // The complete set expected apart from the transport's own headers, so the empty map of
        // DoGetPic demands that neither a token nor a content type is sent.
        std::map<std::string, std::string> headers;
        std::string body;
    };
    auto ignore = [](bool, std::string) {};
    const std::vector<Case> cases = {
        {"DoGet",
         [&](const std::string& url) { web.DoGet(url, kToken, ignore); },
         "GET",
         {{"x-access-token", kToken}, {"content-type", XWebRequest::kJsonUtf8}},
         ""},
        {"DoPost with data",
         [&](const std::string& url) { web.DoPost(url, kToken, json, ignore); },
         "POST",
         {{"x-access-token", kToken}, {"content-type", XWebRequest::kJson}},
         json},
        {"DoPost without data",
         [&](const std::string& url) { web.DoPost(url, kToken, ignore); },
         "POST",
         {{"x-access-token", kToken}, {"content-type", XWebRequest::kJson}},
         ""},
        {"DoPut",
         [&](const std::string& url) { web.DoPut(url, kToken, ignore); },
         "PUT",
         {{"x-access-token", kToken}, {"content-type", XWebRequest::kJsonUtf8}},
         ""},
        {"DoGetPic", [&](const std::string& url) { web.DoGetPic(url, {}); }, "GET", {}, ""},
    };
    // What the transport adds on its own; everything else must be exactly the verb's headers.
    const std::set<std::string> transport = {"host",           "accept",      "accept-encoding",
                                             "content-length", "remote_addr", "remote_port",
                                             "local_addr",     "local_port"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seen() keeps growing over the cases, one request each: the third case starts with before
        // at 2 and must end with 3. That makes seen.back() the request of this case and shows up a
        // verb that sends twice or not at all.
        const size_t before = server.Seen().size();
        c.send(server.Url("/api"));
        ASSERT_TRUE(PumpUntil([&] { return client.InFlight() == 0; }));
        const auto seen = server.Seen();
        ASSERT_EQ(seen.size(), before + 1);
        const test::SeenRequest& request = seen.back();
        EXPECT_EQ(request.Method, c.method);
        // Comparing the whole remaining map catches a header too many as well as one missing or
        // wrong.
        std::map<std::string, std::string> own;
        for (const auto& [name, value] : request.Headers) {
            if (!transport.contains(name)) {
                own.emplace(name, value);
            }
        }
        EXPECT_EQ(own, c.headers);
        EXPECT_EQ(request.Body, c.body);
        const auto length = request.Headers.find("content-length");
        if (c.body.empty() && length != request.Headers.end()) {
            EXPECT_EQ(length->second, "0");  // a present length must announce no bytes
        }
    }
}

TEST_F(XWebRequestTest, MissingCallbackStillRunsTheRequest) {
    server.On("/fire", test::Reply{200, "{}"});
    // With an empty callback there is nothing to count, so the proof is the in-flight count
    // falling to 0 and the body having reached the server.
    web.DoPost(server.Url("/fire"), kToken, R"({"a":1})", XWebRequest::TextCallBack{});
    ASSERT_TRUE(PumpUntil([&] { return client.InFlight() == 0; }));
    ASSERT_EQ(server.Seen().size(), 1u);
    EXPECT_EQ(server.Seen()[0].Body, R"({"a":1})");
}

TEST_F(XWebRequestTest, TokenIsNotCarriedAcrossARedirect) {
    // A second server gives the redirect a different origin, and its Seen() lists just the
    // requests that went on to it.
    test::LoopbackServer elsewhere;
    const auto png = test::EncodePng(3, 2, test::SamplePixels());
    elsewhere.On("/landing", test::Reply{200, "{}"});
    elsewhere.On("/landing.png", test::Reply{200, std::string(png.begin(), png.end()), "image/png"});
    test::Reply moved{302, ""};
    moved.Headers = {{"Location", elsewhere.Url("/landing")}};
    server.On("/moved", moved);
    moved.Headers = {{"Location", elsewhere.Url("/landing.png")}};
    server.On("/moved.png", moved);

    TextOutcome outcome;
    web.DoGet(server.Url("/moved"), kToken, Record(outcome));
    ASSERT_TRUE(PumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.isSuccess);
    EXPECT_EQ(outcome.text, "HTTP/1.1 302 Found");

    // Pictures carry no token and follow the redirect.
    bool gotPicture = false;
    web.DoGetPic(server.Url("/moved.png"), [&](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
        gotPicture = isSuccess && texture != nullptr;
    });
    ASSERT_TRUE(PumpUntil([&] { return client.InFlight() == 0; }));
    EXPECT_TRUE(gotPicture);
    const auto seen = elsewhere.Seen();
    // One request in total, for the picture, shows that DoGet never went on to /landing with its
    // token; the size is asserted first because seen[0] needs an element.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Path, "/landing.png");
}

struct PicOutcome {
    int calls = 0;
    bool isSuccess = false;
    std::shared_ptr<engine::Texture> texture;
    std::vector<float> progress;
    // Turns true when a progress value arrives while calls is still 0, and stays true whatever
    // comes later. A value arriving after the callback finds calls at 1 and leaves it false.
    bool progressBeforeCallBack = false;
};

class XWebRequestPicTest : public XWebRequestTest {
protected:
    void GetPic(const std::string& url, PicOutcome& outcome) {
        web.DoGetPic(
            url,
            [&outcome](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
                ++outcome.calls;
                outcome.isSuccess = isSuccess;
                outcome.texture = std::move(texture);
            },
            [&outcome](float value) {
                outcome.progressBeforeCallBack = outcome.progressBeforeCallBack || outcome.calls == 0;
                outcome.progress.push_back(value);
            });
    }
};

TEST_F(XWebRequestPicTest, FailingPicturesCallBackOnceWithNothingAndNoProgress) {
    server.On("/garbage.png", test::Reply{200, "this is not a picture", "image/png"});
    server.On("/huge.png", [](const test::SeenRequest&) {
        // A valid PNG header claiming 100000 x 100000 pixels.
        auto png = test::EncodePng(3, 2, test::SamplePixels());
        // Big-endian 100000: 0x01 * 65536 + 0x86 * 256 + 0xA0 = 65536 + 34304 + 160. In a PNG the
        // width starts at byte 16, after the 8-byte signature and the length and type of the first
        // chunk, and the height follows at byte 20.
        const uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
        std::copy(side, side + 4, png.begin() + 16);
        std::copy(side, side + 4, png.begin() + 20);
        return test::Reply{200, std::string(png.begin(), png.end()), "image/png"};
    });
    // The peer is destroyed when the lambda returns, so just its former address is left to connect
    // to.
    const std::string refusedUrl = [] {
        test::SilentPeer peer;
        return peer.Url();
    }();
    const std::string urls[] = {server.Url("/nothing-here.png"), server.Url("/garbage.png"),
                                server.Url("/huge.png"), refusedUrl, "not a url at all"};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        PicOutcome outcome;
        GetPic(url, outcome);
        EXPECT_EQ(outcome.calls, 0);  // never inside the call that started it
        ASSERT_TRUE(PumpUntil([&] { return outcome.calls > 0; }));
        Settle();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.isSuccess);
        EXPECT_EQ(outcome.texture, nullptr);
        EXPECT_TRUE(outcome.progress.empty());
    }
}

TEST_F(XWebRequestPicTest, RealPictureDecodesThenReportsFullProgress) {
    const auto png = test::EncodePng(3, 2, test::SamplePixels());
    server.On("/tablet.png", test::Reply{200, std::string(png.begin(), png.end()), "image/png"});
    PicOutcome outcome;
    GetPic(server.Url("/tablet.png"), outcome);
    ASSERT_TRUE(PumpUntil([&] { return outcome.calls > 0; }));
    ASSERT_TRUE(outcome.isSuccess);
    ASSERT_NE(outcome.texture, nullptr);
    EXPECT_EQ(outcome.texture->Width(), 3);
    EXPECT_EQ(outcome.texture->Height(), 2);
    const auto pixels = outcome.texture->Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), test::SamplePixels());
    // Exactly one progress value is expected, and it has to come after the callback but before
    // PumpUntil returns, as nothing polls again before this check.
    EXPECT_EQ(outcome.progress, std::vector<float>{1.0f});
    EXPECT_FALSE(outcome.progressBeforeCallBack);
}

}  // namespace
}  // namespace hall
