/*
 * Lets tests read which toasts were shown by recording the calls a real NativateCall makes to its
 * host. SetUp registers that bridge and an event bus in the static GameEntry, code under test
 * toasts through it, and Toasts reads the texts back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "engine/events/EventBus.h"
#include "engine/host/HostTransport.h"

namespace hall::testing {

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

// A registry with nothing but a bridge, whose host calls are kept: what was toasted, in order.
class ToastFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test registered before filling the registry again.
        GameEntry::ResetForTests();
        GameEntry::PlatformServices services;
        services.Event = &m_events;
        GameEntry::CustomComponents components;
        components.NativateCall = &m_bridge;
        ASSERT_TRUE(GameEntry::Fill(services, components));
    }
    // The registry holds pointers to members of this fixture, so it is emptied before they are
    // destroyed.
    void TearDown() override { GameEntry::ResetForTests(); }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> toasts;
        for (const auto& call : m_transport.calls) {
            // A host call other than a toast also fails the test.
            EXPECT_EQ(call.method, "CallTocast");
            toasts.push_back(std::get<std::string>(call.args.at(0)));
        }
        return toasts;
    }

    RecordingTransport m_transport;
    engine::EventBus m_events;
    // Declared last because it is constructed from the transport and the bus above.
    NativateCall m_bridge{m_transport, m_events};
};

}  // namespace hall::testing
