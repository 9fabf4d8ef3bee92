#pragma once

#include "app/AutomationChannel.h"

namespace engine {
class Settings;
}

namespace hall::app {

// The "settings" query: every key of the settings store with its value. The store holds the render
// quality and the guides' seen flags only; the access token is never written there.
AutomationChannel::Query SettingsQuery(const engine::Settings& settings);

}  // namespace hall::app
