#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Node;
}

namespace hall {

// The hall's placement grid: where each kind of offering may stand. Anchors are rounded to two
// decimals, so that places the server sends back compare exactly with them.
class HouseGridTra {
public:
    engine::Node* BasePar = nullptr;  // where the anchors were laid out (authoring only)
    glm::vec2 PwOffset{0};
    glm::vec3 Xiang{0};
    std::vector<glm::vec3> LaZhu;
    std::vector<glm::vec3> ChangMingDeng;
    std::vector<glm::vec3> QZY;
    std::vector<glm::vec3> TPos;
    std::vector<glm::vec3> HPos;
    std::vector<glm::vec3> HuaQuan;
    std::vector<glm::vec3> HuaLan;
    std::vector<glm::vec3> FPos;

    // Refills the lists from the anchor nodes under BasePar (the authoring step).
    void GetPos();

    // The asset's JSON form: {"PwOffset": [x, y], "Xiang": [x, y, z], "LaZhu": [[x, y, z], ...], ...}.
    static std::optional<HouseGridTra> FromJson(const nlohmann::json& data, std::string* error = nullptr);
    nlohmann::json ToJson() const;
};

}  // namespace hall
