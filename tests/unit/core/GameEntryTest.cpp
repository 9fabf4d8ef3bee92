/*
 * Checks that the global entry point accepts its services and components once: a second Fill
 * returns false and changes nothing. The entry is static state shared by the whole process, hence
 * the resets around the test.
 */
#include "core/GameEntry.h"

#include <gtest/gtest.h>

#include "bridge/NativateCall.h"
#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"
#include "state/UserInfoCompoent.h"
#include "support/RecordingHost.h"

namespace {

TEST(GameEntry, IsFilledOnceAndNeverReplaced) {
    hall::GameEntry::ResetForTests();
    engine::EventBus events;
    engine::EventBus otherEvents;
    engine::ProcedureManager procedures;
    hall::testing::RecordingHost host;
    hall::NativateCall bridge(host, events);
    hall::UserInfoCompoent user;
    hall::UserInfoCompoent otherUser;

    hall::GameEntry::PlatformServices services;
    services.Event = &events;
    services.Procedure = &procedures;
    hall::GameEntry::CustomComponents components;
    components.NativateCall = &bridge;
    components.UserInfo = &user;
    ASSERT_TRUE(hall::GameEntry::Fill(services, components));

    // One service and one component are swapped, so a second Fill that replaced either group would
    // show up below.
    services.Event = &otherEvents;
    components.UserInfo = &otherUser;
    EXPECT_FALSE(hall::GameEntry::Fill(services, components));
    EXPECT_EQ(&hall::GameEntry::Event(), &events);
    EXPECT_EQ(&hall::GameEntry::UserInfo(), &user);
    EXPECT_EQ(&hall::GameEntry::NativateCall(), &bridge);
    // A component that was not supplied reads back as null.
    EXPECT_EQ(hall::GameEntry::XWebRequest(), nullptr);
    // The entry still refers to the local objects above, so it is emptied before they are
    // destroyed.
    hall::GameEntry::ResetForTests();
}

}  // namespace
