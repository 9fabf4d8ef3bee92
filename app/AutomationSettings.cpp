/*
 * Answers a query with the whole settings store as one JSON object under "values".
 */
#include "app/AutomationSettings.h"

#include <variant>

#include "engine/settings/Settings.h"

namespace hall::app {

AutomationChannel::Query SettingsQuery(const engine::Settings& settings) {
    return [&settings](const AutomationChannel::Json&, nlohmann::ordered_json& reply) {
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        for (const auto& entry : settings.Values()) {
            // The generic lambda stores each variant alternative under its own JSON type, so a
            // number stays a number.
            std::visit([&values, &entry](const auto& v) { values[entry.first] = v; }, entry.second);
        }
        reply["values"] = std::move(values);
        return std::optional<std::string>();
    };
}

}  // namespace hall::app
