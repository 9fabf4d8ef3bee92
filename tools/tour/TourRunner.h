#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TourSteps.h"
#include "support/HallHarness.h"

namespace hall::tour {

// What one step left behind: its picture and the checks that did not hold.
struct StepResult {
    std::filesystem::path picture;
    std::vector<std::string> failures;
};

// Walks tour steps against a running hall: the actions as a user does them, the checks polled
// until they hold (or the time runs out), then one screenshot.
//
// Actions are automation commands ({"cmd": ...} or a host message {"msg": ...}), sent as they
// stand, or one of:
//   {"pick_tablet": i}    taps the i-th standing altar tablet until the selection takes it
//   {"tap_grid": "UIBuy"} taps the first grid of that form's shown cabinet that is no gift
//   {"tap_text": "父亲", "form": "UISingleWorshipCreate"}
//                         taps the first shown node of that form whose text is exactly that, once
//                         one shows (a list entry that arrives with a reply)
// Checks:
//   {"form": "UIBuy"} (with "id": its form id), {"no_form": "UIMain"},
//   {"node": path, "active": true|false} (with "text": a part of its text),
//   {"text": "祭拜了"} (some shown node's text contains it),
//   {"entities": "Prop", "at_least": 1}, {"selection": 2}, {"debugger": true} (the debug window shows)
class TourRunner {
public:
    TourRunner(testing::HallProcess& hall, double timeoutSeconds) : m_hall(hall), m_timeout(timeoutSeconds) {}
    StepResult Run(const TourStep& step, const std::filesystem::path& picture);

private:
    std::optional<std::string> Do(const nlohmann::json& action);
    std::optional<std::string> Check(const nlohmann::json& check);
    // Polls a query until the predicate holds for its reply.
    bool Poll(const std::string& what, const nlohmann::json& extra,
              const std::function<bool(const nlohmann::json&)>& holds, double seconds);
    std::optional<std::string> PickTablet(int index);
    std::optional<std::string> TapGrid(const std::string& form);
    std::optional<std::string> TapText(const std::string& text, const std::string& form);

    testing::HallProcess& m_hall;
    double m_timeout;
};

}  // namespace hall::tour
