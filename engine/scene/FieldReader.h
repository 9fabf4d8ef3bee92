#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/ui/Color.h"

namespace engine {

class Node;

// Reads the fields of one component from its prefab object. Every field is optional (the
// component keeps its default); a present field of the wrong shape is an error, and so is a field
// the component does not know. The first error wins.
class FieldReader {
public:
    using NodeAssign = std::function<void(Node*)>;

    explicit FieldReader(const nlohmann::json& object);

    void Float(const char* key, float& out);
    void Int(const char* key, int& out);
    void Bool(const char* key, bool& out);
    void String(const char* key, std::string& out);
    void Vec2(const char* key, glm::vec2& out);
    void Vec3(const char* key, glm::vec3& out);
    void Vec4(const char* key, glm::vec4& out);
    // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
    void ColorValue(const char* key, Color& out);
    // A name from the given list; stores its index.
    void Enum(const char* key, int& out, std::initializer_list<const char*> names);
    // A path of child names from the prefab's root ("Viewport/Content"); resolved once the whole
    // tree is built, then passed to assign.
    void NodePath(const char* key, NodeAssign assign);
    // A field of an object with a getter and a setter, read with one of the operations above (for
    // example &FieldReader::Bool): a field the prefab leaves out keeps the object's own value.
    template <class V, class T, class Get, class Set>
    void Property(void (FieldReader::*read)(const char*, V&), const char* key, T& object, Get get, Set set) {
        V value = (object.*get)();
        (this->*read)(key, value);
        (object.*set)(value);
    }
    // The raw value, for readers with their own shapes; marks the key as known.
    const nlohmann::json* Raw(const char* key);
    void Fail(std::string message);

    // Reports keys nobody read; call after the component's reader ran.
    void CheckUnknown();
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    std::vector<std::pair<std::string, NodeAssign>>& PendingNodes() { return m_nodes; }

private:
    const nlohmann::json* Take(const char* key);
    const nlohmann::json& m_object;
    std::set<std::string> m_known{"type"};
    std::string m_error;
    std::vector<std::pair<std::string, NodeAssign>> m_nodes;
};

}  // namespace engine
