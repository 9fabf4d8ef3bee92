#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/HallHarness.h"

namespace hall::testing {

// A returning user: every first-use guide has been seen, so no guide mask covers the screen.
void SeenEveryGuide(const std::filesystem::path& dataDir);

// Polls until the predicate holds for a fresh reply of the query, or the time runs out.
std::optional<nlohmann::json> Poll(HallProcess& hall, const std::string& what,
                                   const std::function<bool(const nlohmann::json&)>& done,
                                   nlohmann::json extra = nlohmann::json::object(), double seconds = 20);

// Whether a form of that layout is open (or loading) in a "forms" reply.
bool HasForm(const nlohmann::json& forms, const std::string& asset);

}  // namespace hall::testing
