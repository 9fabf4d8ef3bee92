#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HomeFixture.h"
#include "core/Const.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"

namespace hall::testing {

// The home fixture against a loopback backend: URL_BASE points at it and every frame polls the
// client, so that answers arrive as they would in the app.
class LoopbackHomeFixture : public HomeFixture {
protected:
    LoopbackHomeFixture() {
        Const::URL_BASE = server.Url("");
        loop.Add(engine::FramePhase::Network, [this](const engine::FrameTime&) { client.Poll(); });
    }
    ~LoopbackHomeFixture() override { Const::URL_BASE.clear(); }
    // The handlers of a test read its own members, which go before this fixture's server: a
    // request still being answered when the test ends must finish first.
    void TearDown() override { server.Stop(); }

    // An answer as the reference backend writes it; a refusal carries code 400.
    static std::string Envelope(const nlohmann::json& result, bool success = true,
                                const std::string& message = "") {
        return nlohmann::json{
            {"success", success}, {"message", message}, {"code", success ? 200 : 400}, {"result", result}}
            .dump();
    }
    // The requests the backend has seen to path, in order.
    std::vector<::test::SeenRequest> Seen(const std::string& path) const {
        std::vector<::test::SeenRequest> found;
        for (const auto& r : server.Seen()) {
            if (r.Path == path) {
                found.push_back(r);
            }
        }
        return found;
    }
    size_t Count(const std::string& path) const { return Seen(path).size(); }
    // Frames until the condition holds: network answers take real time.
    bool Until(const std::function<bool()>& done) {
        return ::test::PumpUntil(done, [this] { Frames(1); });
    }
    // The same with game time standing still: how long an answer takes depends on the machine's
    // load, and must not move the screens' timers on.
    bool Answered(const std::function<bool()>& done) {
        return ::test::PumpUntil(done, [this] { loop.Advance(1, 0); });
    }

    ::test::LoopbackServer server;
};

}  // namespace hall::testing
