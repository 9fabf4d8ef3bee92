/*
 * Writes the settings of a returning user and watches hall's state by repeating queries until a
 * caller's condition holds.
 */
#include "support/HallQueries.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace hall::testing {

void SeenEveryGuide(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    // Each value is wrapped in an object naming its kind, as in {"ZOpen":{"bool":false}}. The file
    // is replaced whole, so settings stored earlier are lost.
    nlohmann::json settings = nlohmann::json::object();
    for (const char* key : {"ZOpen", "OneOpen", "TwoOpen", "ThreeOpen", "FiveOpen", "CreateName"}) {
        settings[key] = {{"bool", false}};
    }
    std::ofstream(dataDir / "settings.json") << settings.dump();
}

std::optional<nlohmann::json> Poll(HallProcess& hall, const std::string& what,
                                   const std::function<bool(const nlohmann::json&)>& done,
                                   nlohmann::json extra, double seconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        // Query gets its own copy of extra, so the same fields go out each round.
        auto reply = hall.Query(what, extra);
        if (reply && done(*reply)) {
            return reply;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

// Needs a real "forms" reply: [] on a const object requires the key to exist.
bool HasForm(const nlohmann::json& forms, const std::string& asset) {
    for (const auto& form : forms["forms"]) {
        if (form["asset"] == asset) {
            return true;
        }
    }
    return false;
}

}  // namespace hall::testing
