/*
 * Stores settings as JSON in which each value is an object with one member naming its type, for
 * example {"volume": {"float": 0.5}}. Load is all or nothing: it decodes into a local map and
 * moves that into m_values only when every entry was good. Save encodes the whole map and replaces
 * the file in one go.
 */
#include "engine/settings/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Each value is stored with its type so a bool never comes back as an int.
nlohmann::json Encode(const Settings::Value& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return {{"bool", v}};
            } else if constexpr (std::is_same_v<T, int>) {
                return {{"int", v}};
            } else if constexpr (std::is_same_v<T, float>) {
                return {{"float", v}};
            } else {
                return {{"string", v}};
            }
        },
        value);
}

bool Decode(const nlohmann::json& j, Settings::Value& out) {
    // Exactly one member is required, which also makes the begin() calls below valid.
    if (!j.is_object() || j.size() != 1) {
        return false;
    }
    const std::string& kind = j.begin().key();
    const nlohmann::json& v = j.begin().value();
    if (kind == "bool" && v.is_boolean()) {
        out = v.get<bool>();
    } else if (kind == "int" && v.is_number_integer()) {
        out = v.get<int>();
    } else if (kind == "float" && v.is_number()) {
        out = v.get<float>();
    } else if (kind == "string" && v.is_string()) {
        out = v.get<std::string>();
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool Settings::Load() {
    // Emptied first, so a missing or damaged file never leaves the previous values in place.
    m_values.clear();
    if (m_file.empty() || !std::filesystem::exists(m_file)) {
        return true;
    }
    auto text = ReadWholeFile(m_file);
    // The false turns parse exceptions off; bad text yields a discarded value, tested on the next
    // line.
    nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool damaged = !text || root.is_discarded() || !root.is_object();
    std::map<std::string, Value> values;
    if (!damaged) {
        for (const auto& [key, j] : root.items()) {
            Value value;
            if (!Decode(j, value)) {
                damaged = true;
                break;
            }
            values[key] = value;
        }
    }
    if (damaged) {
        Log::Warning("settings file " + m_file.string() + " is damaged; using defaults");
        return false;
    }
    m_values = std::move(values);
    return true;
}

bool Settings::Save() const {
    if (m_file.empty()) {
        return false;
    }
    // A default json is null, which Load would reject as damaged; starting from an object lets an
    // empty store be written as {} and read back.
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        root[key] = Encode(value);
    }
    if (auto error = WriteFileAtomically(m_file, root.dump(2))) {
        Log::Error("cannot save settings: " + *error);
        return false;
    }
    return true;
}

}  // namespace engine
