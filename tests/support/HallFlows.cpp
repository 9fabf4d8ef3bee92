/*
 * Builds the steps of end-to-end visits from small queries and commands sent to a running
 * HallProcess. Poll and Tap are the base: they ask again until a reply fits or a stretched
 * deadline passes, because forms and cabinets load over several frames. The longer flows chain
 * them and return false at the first step that fails, so a caller learns that the visit stopped
 * but not where.
 */
#include "support/HallFlows.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "support/Deadline.h"

namespace hall::testing {

using Json = nlohmann::json;

void SeenEveryGuide(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    Json settings = Json::object();
    for (const char* key : {"ZOpen", "OneOpen", "TwoOpen", "ThreeOpen", "FiveOpen", "CreateName"}) {
        settings[key] = {{"bool", false}};
    }
    // Each key is stored as {"bool": false}, and an existing settings.json is replaced, not
    // merged.
    std::ofstream(dataDir / "settings.json") << settings.dump();
}

// The reply returned is the one that satisfied done, so a caller can go on with it, as
// EnterTheShop does, without asking again. A query without a reply counts as not yet.
std::optional<Json> Poll(HallProcess& hall, const std::string& what,
                         const std::function<bool(const Json&)>& done, Json extra, double seconds) {
    const auto deadline = DeadlineIn(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
        auto reply = hall.Query(what, extra);
        if (reply && done(*reply)) {
            return reply;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

// A reply that lacks activeInHierarchy counts as not shown, so it also satisfies a wait for shown
// = false.
bool WaitShown(HallProcess& hall, const std::string& path, bool shown, double seconds) {
    return Poll(
               hall, "node", [shown](const Json& n) { return n.value("activeInHierarchy", false) == shown; },
               {{"path", path}}, seconds)
        .has_value();
}

bool Tap(HallProcess& hall, const std::string& path, double seconds) {
    const auto deadline = DeadlineIn(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
        auto node = hall.Query("node", {{"path", path}});
        // A form still loading, a node not yet shown or not laid out on the screen would refuse
        // the tap; one refused reached nothing, so it is sent again.
        if (node && node->value("activeInHierarchy", false) && node->contains("rect") &&
            hall.Carried({{"cmd", "tap"}, {"path", path}})) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool HasForm(const Json& forms, const std::string& asset) {
    return std::any_of(forms["forms"].begin(), forms["forms"].end(),
                       [&](const Json& form) { return form["asset"] == asset; });
}

bool HasOpenForm(const Json& forms, const std::string& asset) {
    return std::any_of(forms["forms"].begin(), forms["forms"].end(),
                       [&](const Json& form) { return form["asset"] == asset && form["state"] == "open"; });
}

std::string Text(HallProcess& hall, const std::string& path) {
    auto node = hall.Query("node", {{"path", path}});
    return node ? node->value("text", "") : "";
}

// Joins all digits of the text, skipping what lies between: "1,250" gives 1250 and "3/20" gives
// 320. A result of -1 means no digit at all, which keeps it apart from a real 0.
int Digits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

std::vector<Json> InGroup(const Json& entities, const std::string& group) {
    std::vector<Json> found;
    for (const auto& e : entities["entities"]) {
        if (e["group"] == group && e["active"].get<bool>()) {
            found.push_back(e);
        }
    }
    return found;
}

std::string GoodsGrid(HallProcess& hall) {
    // The cabinets fill on later frames (their templates load first): look until a grid is there.
    const auto deadline = DeadlineIn(std::chrono::seconds(20));
    while (std::chrono::steady_clock::now() < deadline) {
        auto grids = hall.Query("find", {{"name", "GoodsPar"}});
        if (grids && !(*grids)["paths"].empty()) {
            // Children are tried as #0, #1 and so on. A missing zp node ends the round, and the
            // outer loop looks the grids up afresh; the first zp that is found but not active
            // marks the grid to return. With zp shown in #0 and #1 and hidden in #2, the path
            // ending in /#2 is returned.
            for (int i = 0; i < 40; ++i) {
                std::string grid = (*grids)["paths"][0].get<std::string>() + "/#" + std::to_string(i);
                auto gift = hall.Query("node", {{"path", grid + "/zp"}});
                if (!gift || !(*gift)["found"].get<bool>()) {
                    break;
                }
                if (!(*gift)["activeInHierarchy"].get<bool>()) {
                    return grid;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

bool CloseTheAdvertisement(HallProcess& hall) {
    if (!WaitShown(hall, "UIActivity/homePop")) {
        return false;
    }
    if (!Tap(hall, "UIActivity/homePop/btnHomeClose")) {
        return false;
    }
    // HasForm rather than HasOpenForm: a form still listed in some other state keeps the wait
    // going.
    return Poll(hall, "forms", [](const Json& f) { return !HasForm(f, "UIActivity"); }).has_value();
}

bool EnterTheShop(HallProcess& hall, size_t tablets) {
    auto altar =
        Poll(hall, "entities", [tablets](const Json& e) { return InGroup(e, "PWBase").size() >= tablets; });
    if (!altar) {
        return false;
    }
    const auto row = InGroup(*altar, "PWBase");
    for (size_t i = 0; i < tablets; ++i) {
        // A tablet still being set up has no touch box yet: tap again until the pick is taken.
        bool picked = false;
        // The selection must grow to i + 1 before the next tablet is tapped: the second pick, i =
        // 1, waits for 2. At the default scale of 3 each try waits up to 9 s, so one tablet may
        // take about 45 s before the flow gives up.
        for (int attempt = 0; attempt < 5 && !picked; ++attempt) {
            hall.Send({{"cmd", "tap_entity"}, {"id", row[i]["id"]}});
            picked = Poll(
                         hall, "state", [i](const Json& s) { return s["selection"].size() == i + 1; },
                         Json::object(), 3)
                         .has_value();
        }
        if (!picked) {
            return false;
        }
    }
    if (!Tap(hall, "UIMain/btn_toWorship")) {
        return false;
    }
    // The shop has put back what the group tablet owns.
    if (!Poll(hall, "state", [](const Json& s) { return s["IsGetGoods"].get<bool>(); })) {
        return false;
    }
    // The cabinets are built once the gift list has come, and building them shows the goods tab
    // again: a tab chosen before then would be switched back.
    return WaitShown(hall, "UIBuy/page1/GoodsPar/#0");
}

}  // namespace hall::testing
