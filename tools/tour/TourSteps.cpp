/*
 * Turns the tour's JSON text into a table of steps, checking its shape on the way. ReadTourSteps
 * loads the file and hands the text to ParseTourSteps, which uses ReadList for the two lists of
 * each step. Problems are reported in the table's error field, and the first one ends the parse.
 */
#include "TourSteps.h"

#include <fstream>
#include <sstream>

namespace hall::tour {
namespace {

// Appends the objects of an optional list to out. An absent field is no error and leaves out as it
// was; entries before a bad one have already been added when the error returns.
std::optional<std::string> ReadList(const nlohmann::json& step, const char* field,
                                    std::vector<nlohmann::json>& out) {
    auto it = step.find(field);
    if (it == step.end()) {
        return std::nullopt;
    }
    if (!it->is_array()) {
        return std::string("\"") + field + "\" must be a list";
    }
    for (const auto& item : *it) {
        if (!item.is_object()) {
            return std::string("every entry of \"") + field + "\" must be an object";
        }
        out.push_back(item);
    }
    return std::nullopt;
}

}  // namespace

// On an error the table may still hold the steps read before it, so callers have to look at error
// before using steps.
TourTable ParseTourSteps(const std::string& text) {
    TourTable table;
    // The flags turn exceptions off, so bad JSON comes back as a discarded value, and allow
    // comments in the file.
    const auto json = nlohmann::json::parse(text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object() || !json.contains("steps") || !json["steps"].is_array()) {
        table.error = "the tour is an object with a list \"steps\"";
        return table;
    }
    for (const auto& entry : json["steps"]) {
        // Every earlier entry was added to the table, so its size plus one is this entry's
        // position counted from 1.
        const std::string where = "step " + std::to_string(table.steps.size() + 1);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("caption") || !entry["caption"].is_string()) {
            table.error = where + " needs a \"name\" and a \"caption\" (texts)";
            return table;
        }
        TourStep step;
        step.name = entry["name"].get<std::string>();
        step.caption = entry["caption"].get<std::string>();
        // Dots, slashes and spaces are refused along with capitals, so "buy-2" passes while "Buy
        // 2" and "../buy" do not.
        if (step.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos) {
            table.error = where + ": a name is lower-case letters, digits and dashes (it names a file)";
            return table;
        }
        for (const char* field : {"actions", "checks"}) {
            auto& list = std::string(field) == "actions" ? step.actions : step.checks;
            if (auto error = ReadList(entry, field, list)) {
                table.error = where + " (" + step.name + "): " + *error;
                return table;
            }
        }
        // Without the field, the step keeps the value TourStep starts with.
        if (entry.contains("settle")) {
            if (!entry["settle"].is_number() || entry["settle"].get<double>() < 0) {
                table.error = where + " (" + step.name + "): \"settle\" is a number of seconds";
                return table;
            }
            step.settle = entry["settle"].get<double>();
        }
        table.steps.push_back(std::move(step));
    }
    if (table.steps.empty()) {
        table.error = "the tour has no steps";
    }
    return table;
}

// A file that cannot be opened gives a table with only an error, so callers handle it the same way
// as a bad tour.
TourTable ReadTourSteps(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        TourTable table;
        table.error = "cannot read " + file.string();
        return table;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseTourSteps(text.str());
}

}  // namespace hall::tour
