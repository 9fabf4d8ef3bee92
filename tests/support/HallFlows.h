#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HallHarness.h"

// Steps that several end-to-end visits share: a returning user's settings, waiting for a query's
// answer to show something, a tap on what is shown, the start's advertisement, and the way from the main
// screen into the offering shop.
namespace hall::testing {

// A returning user: every first-use guide has been seen, so no guide mask covers the screen.
void SeenEveryGuide(const std::filesystem::path& dataDir);

// Polls until the predicate holds for a fresh reply of the query, or the time runs out.
std::optional<nlohmann::json> Poll(HallProcess& hall, const std::string& what,
                                   const std::function<bool(const nlohmann::json&)>& done,
                                   nlohmann::json extra = nlohmann::json::object(), double seconds = 20);
// Polls a node until it is active in the hierarchy (or, with shown false, until it is not).
bool WaitShown(HallProcess& hall, const std::string& path, bool shown = true, double seconds = 20);

// Taps the node once it is shown and on the screen (its form open, not still loading); false when
// that does not happen in time or hall refuses every tap.
bool Tap(HallProcess& hall, const std::string& path, double seconds = 20);

bool HasForm(const nlohmann::json& forms, const std::string& asset);
// The form is open, not still loading.
bool HasOpenForm(const nlohmann::json& forms, const std::string& asset);
std::vector<nlohmann::json> InGroup(const nlohmann::json& entities, const std::string& group);
// The text of the node at path; empty when it is not there.
std::string Text(HallProcess& hall, const std::string& path);
// The number a label's digits spell ("剩余思念币:5076" is 5076); -1 when it has none.
int Digits(const std::string& text);

// The first grid of the shown shop page that is no gift (a gift is used at once, without the
// purchase panel); empty when none shows up.
std::string GoodsGrid(HallProcess& hall);
// The demo family's first-recharge advertisement pops up over the first screen of every start:
// waits for it and closes it with its own close button.
bool CloseTheAdvertisement(HallProcess& hall);

// Picks the first altar tablets, goes to worship with them and waits until the shop has put back
// what the group tablet owns.
bool EnterTheShop(HallProcess& hall, size_t tablets = 1);

}  // namespace hall::testing
