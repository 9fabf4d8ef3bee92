#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hall::tour {

// One step of the guided tour: what it is called, what the contact sheet says under its picture,
// what a user does (automation commands, or a few composite actions the runner knows), and what
// must then hold before its picture is taken.
struct TourStep {
    std::string name;
    std::string caption;
    std::vector<nlohmann::json> actions;
    std::vector<nlohmann::json> checks;
    // Seconds of the app's own time between the checks and the picture (a flight in progress).
    double settle = 0;
};

// Reads the table of steps; an error text names the step and the field that is wrong.
struct TourTable {
    std::vector<TourStep> steps;
    std::optional<std::string> error;
};
TourTable ReadTourSteps(const std::filesystem::path& file);
TourTable ParseTourSteps(const std::string& text);

}  // namespace hall::tour
