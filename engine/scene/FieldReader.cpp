/*
 * Copies JSON values into a component's fields, checking the shape of each first. The readers go
 * through Take, which records the key, so that CheckUnknown can later name a key nobody asked for.
 * A failed read leaves its target as it was and later reads still run, so callers test Ok at the
 * end. Node paths are only collected here, to be resolved when the tree exists.
 */
#include "engine/scene/FieldReader.h"

namespace engine {

// Only a reference is kept: the JSON object must outlive the reader and the pointers Raw gives
// out.
FieldReader::FieldReader(const nlohmann::json& object) : m_object(object) {}

void FieldReader::Fail(std::string message) {
    if (m_error.empty()) {
        m_error = std::move(message);
    }
}

// A null result means the key is absent. A JSON null is a present value, which the typed readers
// refuse.
const nlohmann::json* FieldReader::Take(const char* key) {
    m_known.insert(key);
    auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

const nlohmann::json* FieldReader::Raw(const char* key) {
    return Take(key);
}

void FieldReader::Float(const char* key, float& out) {
    if (const auto* v = Take(key)) {
        if (!v->is_number()) {
            return Fail(std::string("field '") + key + "' must be a number");
        }
        out = v->get<float>();
    }
}

void FieldReader::Int(const char* key, int& out) {
    if (const auto* v = Take(key)) {
        // A number written as 2.0 is a float to the JSON library and is refused here.
        if (!v->is_number_integer()) {
            return Fail(std::string("field '") + key + "' must be an integer");
        }
        out = v->get<int>();
    }
}

void FieldReader::Bool(const char* key, bool& out) {
    if (const auto* v = Take(key)) {
        if (!v->is_boolean()) {
            return Fail(std::string("field '") + key + "' must be true or false");
        }
        out = v->get<bool>();
    }
}

void FieldReader::String(const char* key, std::string& out) {
    if (const auto* v = Take(key)) {
        if (!v->is_string()) {
            return Fail(std::string("field '") + key + "' must be a string");
        }
        out = v->get<std::string>();
    }
}

namespace {

// out needs room for maxCount numbers. It may be partly filled when this returns false, so callers
// pass a local array and copy it on success.
bool ReadNumbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

void FieldReader::Vec2(const char* key, glm::vec2& out) {
    if (const auto* v = Take(key)) {
        float n[2];
        if (!ReadNumbers(*v, 2, 2, n)) {
            return Fail(std::string("field '") + key + "' must be [x, y]");
        }
        out = {n[0], n[1]};
    }
}

void FieldReader::Vec3(const char* key, glm::vec3& out) {
    if (const auto* v = Take(key)) {
        float n[3];
        if (!ReadNumbers(*v, 3, 3, n)) {
            return Fail(std::string("field '") + key + "' must be [x, y, z]");
        }
        out = {n[0], n[1], n[2]};
    }
}

void FieldReader::Vec4(const char* key, glm::vec4& out) {
    if (const auto* v = Take(key)) {
        float n[4];
        if (!ReadNumbers(*v, 4, 4, n)) {
            return Fail(std::string("field '") + key + "' must be [x, y, z, w]");
        }
        out = {n[0], n[1], n[2], n[3]};
    }
}

void FieldReader::ColorValue(const char* key, Color& out) {
    if (const auto* v = Take(key)) {
        if (v->is_string()) {
            if (auto c = Color::FromHex(v->get<std::string>())) {
                out = *c;
                return;
            }
        } else {
            // Three numbers leave the alpha at 1.
            float n[4] = {1, 1, 1, 1};
            if (ReadNumbers(*v, 3, 4, n)) {
                out = {n[0], n[1], n[2], n[3]};
                return;
            }
        }
        Fail(std::string("field '") + key + "' must be a colour (\"#rrggbb\" or [r, g, b, a])");
    }
}

void FieldReader::Enum(const char* key, int& out, std::initializer_list<const char*> names) {
    if (const auto* v = Take(key)) {
        if (v->is_string()) {
            // The position in names is the stored value: with "Left", "Right" the text "Right"
            // stores 1. The list must therefore follow the order of the values it stands for.
            int i = 0;
            for (const char* name : names) {
                if (*v == name) {
                    out = i;
                    return;
                }
                ++i;
            }
        }
        // Reached by a non-string and by an unlisted name alike.
        std::string list;
        for (const char* name : names) {
            list += list.empty() ? "" : ", ";
            list += name;
        }
        Fail(std::string("field '") + key + "' must be one of " + list);
    }
}

void FieldReader::NodePath(const char* key, NodeAssign assign) {
    if (const auto* v = Take(key)) {
        if (!v->is_string()) {
            return Fail(std::string("field '") + key + "' must be a node path");
        }
        // An empty path means no node: assign is not queued, and the component keeps what it has.
        if (!v->get<std::string>().empty()) {
            m_nodes.emplace_back(v->get<std::string>(), std::move(assign));
        }
    }
}

void FieldReader::CheckUnknown() {
    if (!m_object.is_object()) {
        return;
    }
    // Stops at the first unknown key, and Fail keeps that message only if no earlier error stands.
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        if (!m_known.count(it.key())) {
            return Fail("unknown field '" + it.key() + "'");
        }
    }
}

}  // namespace engine
