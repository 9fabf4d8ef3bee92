/*
 * Collects the hall's placement points, either from the named children of BasePar or from JSON,
 * and writes them back as JSON. One table, kLists, ties each position list to its JSON key and its
 * anchor name, and GetPos, FromJson and ToJson all loop over it. Xiang is a single point and
 * PwOffset a pair, so both are handled apart from the table.
 */
#include "hall/HouseGridTra.h"

#include <nlohmann/json.hpp>

#include "core/XHelper.h"
#include "engine/scene/Node.h"

namespace hall {

namespace {

struct ListField {
    const char* key;
    std::vector<glm::vec3> HouseGridTra::*list;
    const char* anchorName;
};

// A new list needs only a row here to be gathered, read and written. Key and anchor name may
// differ, as QZY and QZYPos do.
constexpr ListField kLists[] = {
    {"LaZhu", &HouseGridTra::LaZhu, "LaZhuPos"},
    {"ChangMingDeng", &HouseGridTra::ChangMingDeng, "ChangMingDeng"},
    {"QZY", &HouseGridTra::QZY, "QZYPos"},
    {"TPos", &HouseGridTra::TPos, "TPos"},
    {"HPos", &HouseGridTra::HPos, "HPos"},
    {"HuaQuan", &HouseGridTra::HuaQuan, "HQPos"},
    {"HuaLan", &HouseGridTra::HuaLan, "HLPos"},
    {"FPos", &HouseGridTra::FPos, "FPos"},
};

// out must have room for n floats; callers pass the first component of a vector. A failure can
// leave it partly written, which is why FromJson then gives up the whole grid.
bool ReadVec(const nlohmann::json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) {
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

void HouseGridTra::GetPos() {
    Xiang = glm::vec3(0);
    // Emptied first, so a second call does not double the positions.
    for (const auto& f : kLists) {
        (this->*f.list).clear();
    }
    if (!BasePar) {
        return;
    }
    const glm::vec3 base = BasePar->Position();
    for (size_t i = 0; i < BasePar->ChildCount(); ++i) {
        const engine::Node& child = *BasePar->Child(i);
        // Adds the local offset as it is, without the parent's rotation or scale: base (1, 0, 0)
        // and local (0, 2, 0) give (1, 2, 0).
        const glm::vec3 p = base + child.LocalPosition();
        if (child.Name() == "XiangPos") {
            Xiang = p;
            continue;
        }
        for (const auto& f : kLists) {
            if (child.Name() == f.anchorName) {
                XHelper::AddL(this->*f.list, p.x, p.y, p.z);
                break;
            }
        }
    }
}

std::optional<HouseGridTra> HouseGridTra::FromJson(const nlohmann::json& data, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<HouseGridTra> {
        if (error) {
            *error = "HouseGridTra: " + std::move(message);
        }
        return std::nullopt;
    };
    if (!data.is_object()) {
        return fail("not an object");
    }
    HouseGridTra grid;
    // An absent key keeps its default, while a present but malformed one rejects the whole grid.
    if (auto it = data.find("PwOffset"); it != data.end() && !ReadVec(*it, 2, &grid.PwOffset.x)) {
        return fail("PwOffset is not two numbers");
    }
    if (auto it = data.find("Xiang"); it != data.end() && !ReadVec(*it, 3, &grid.Xiang.x)) {
        return fail("Xiang is not three numbers");
    }
    for (const auto& f : kLists) {
        auto it = data.find(f.key);
        if (it == data.end()) {
            continue;
        }
        if (!it->is_array()) {
            return fail(std::string(f.key) + " is not a list");
        }
        for (const auto& v : *it) {
            glm::vec3 p;
            if (!ReadVec(v, 3, &p.x)) {
                return fail(std::string(f.key) + " holds a position that is not three numbers");
            }
            (grid.*f.list).push_back(p);
        }
    }
    return grid;
}

nlohmann::json HouseGridTra::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    // FromJson does not read this entry.
    out["type"] = "HouseGridTra";
    out["PwOffset"] = {PwOffset.x, PwOffset.y};
    out["Xiang"] = {Xiang.x, Xiang.y, Xiang.z};
    for (const auto& f : kLists) {
        nlohmann::json list = nlohmann::json::array();
        for (const glm::vec3& p : this->*f.list) {
            list.push_back({p.x, p.y, p.z});
        }
        out[f.key] = list;
    }
    return out;
}

}  // namespace hall
