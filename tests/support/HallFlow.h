#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HallHarness.h"

namespace hall::testing {

// Steps of end-to-end visits that several flows share.

// A returning user: every first-use guide has been seen, so no guide mask covers the screen.
void SeenEveryGuide(const std::filesystem::path& dataDir);
// Polls until the predicate holds for a fresh reply of the query, or the time runs out.
std::optional<nlohmann::json> Poll(HallProcess& hall, const std::string& what,
                                   const std::function<bool(const nlohmann::json&)>& done,
                                   nlohmann::json extra = nlohmann::json::object(), double seconds = 20);
// Polls until the node at path is shown (active in the hierarchy).
bool WaitShown(HallProcess& hall, const std::string& path, double seconds = 20);
bool HasForm(const nlohmann::json& forms, const std::string& asset);
// The shown entities of an entity group.
std::vector<nlohmann::json> InGroup(const nlohmann::json& entities, const std::string& group);
// The first grid of the shown shop page that is no gift (a gift is used at once, without the
// purchase panel); empty when none shows up.
std::string GoodsGrid(HallProcess& hall);
// The demo family's first-recharge advertisement pops up over the first screen: waits for it and
// closes it with its own close button.
bool CloseTheAdvertisement(HallProcess& hall);
// Picks one altar tablet, goes to worship and waits until the shop has put back what it owns.
bool EnterTheShop(HallProcess& hall);

}  // namespace hall::testing
