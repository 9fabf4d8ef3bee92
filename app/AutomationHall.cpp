/*
 * Lets an automation channel tap hall entities and read back the entities, the camera and the
 * visit's state as JSON. Register hands the channel lambdas that capture this, so the
 * AutomationHall and the objects it refers to must live as long as the channel may call them. A
 * handler returns std::nullopt on success and an error text on failure, and queries write into the
 * reply they are given. The tap and the entity list walk the same groups, so an id read from
 * "entities" can be handed to "tap_entity".
 */
#include "app/AutomationHall.h"

#include "app/AutomationChannel.h"
#include "engine/entity/EntityGroup.h"
#include "engine/entity/EntityLogic.h"
#include "engine/entity/EntityManager.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoader.h"
#include "hall/CameraRotate.h"
#include "hall/House.h"
#include "state/UserInfoCompoent.h"

namespace hall::app {
namespace {

using Json = AutomationChannel::Json;
using Reply = nlohmann::ordered_json;

// The tap and the entity list both loop over this array: an entity in a group left out here can be
// neither listed nor tapped. Its order is also the order of the groups in the list.
constexpr const char* kGroups[] = {House::kGroupPWBase, House::kGroupPW,  House::kGroupProp,
                                   House::kGroupTemp,   House::kGroupCMD, House::kGroupHuoGong};

// Gives a vector as a JSON array in x, y, z order, the form in which the queries here report
// positions, scales and angles.
Reply Vec3(const glm::vec3& v) {
    return Reply::array({v.x, v.y, v.z});
}

// Finds the camera by its CameraRotate component, searched for below the loaded scene's root, not
// by a node name. Null when no scene is loaded or it holds no such component, so callers must
// check.
engine::Node* CameraNode(engine::SceneLoader& scenes) {
    engine::Node* root = scenes.LoadedRoot();
    if (root == nullptr) {
        return nullptr;
    }
    auto* rotate = root->GetComponentInChildren<CameraRotate>(true);
    return rotate ? &rotate->GetNode() : nullptr;
}

}  // namespace

void AutomationHall::Register(AutomationChannel& channel) {
    channel.AddCommand("tap_entity", [this](const Json& cmd) -> std::optional<std::string> {
        auto id = cmd.find("id");
        if (id == cmd.end() || !id->is_number_integer()) {
            return "tap_entity needs \"id\" (a whole number)";
        }
        // The scan does not stop at a hit, so if two entities shared an id, the one met last would
        // be tapped.
        engine::EntityLogic* entity = nullptr;
        for (const char* group : kGroups) {
            if (auto* g = entities.GetEntityGroup(group)) {
                for (auto* e : g->GetAllEntities()) {
                    if (e->Id() == id->get<int>()) {
                        entity = e;
                    }
                }
            }
        }
        if (entity == nullptr) {
            return "tap_entity: no entity " + std::to_string(id->get<int>());
        }
        engine::Node* cameraNode = CameraNode(scenes);
        auto* camera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
        auto* box = entity->GetNode().GetComponentInChildren<engine::BoxCollider>();
        // Both are needed to work out a point: the box says where the entity is touched, the
        // camera where that lands in the window. Without either, nothing is tapped.
        if (camera == nullptr || box == nullptr) {
            return "tap_entity: entity " + std::to_string(id->get<int>()) + " has no touch box in view";
        }
        // The box centre is local to the box's own node, which may be a child of the entity's
        // node, so that node has to transform it before the camera projects it. Only x and y of
        // the result go to the tap.
        glm::vec3 screen = camera->WorldToScreenPoint(box->GetNode().TransformPoint(box->center), viewport());
        tapAt({screen.x, screen.y});
        return std::nullopt;
    });
    channel.AddQuery("entities", [this](const Json&, Reply& reply) -> std::optional<std::string> {
        reply["entities"] = Reply::array();
        for (const char* group : kGroups) {
            auto* g = entities.GetEntityGroup(group);
            // A group that does not exist is skipped, so the reply holds the entities of the
            // others, or an empty array when there are none.
            if (g == nullptr) {
                continue;
            }
            for (auto* e : g->GetAllEntities()) {
                const engine::Node& node = e->GetNode();
                Reply item;
                item["id"] = e->Id();
                item["group"] = group;
                item["asset"] = e->AssetName();
                item["localPosition"] = Vec3(node.LocalPosition());
                item["position"] = Vec3(node.Position());
                item["localScale"] = Vec3(node.LocalScale());
                item["active"] = node.ActiveInHierarchy();
                reply["entities"].push_back(item);
            }
        }
        return std::nullopt;
    });
    channel.AddQuery("camera", [this](const Json&, Reply& reply) -> std::optional<std::string> {
        engine::Node* node = CameraNode(scenes);
        // No camera is an answer, not an error: the reply then holds only "found": false, and a
        // client must look at it before it reads the other keys.
        reply["found"] = node != nullptr;
        if (node == nullptr) {
            return std::nullopt;
        }
        auto* camera = node->GetComponent<engine::Camera>();
        auto* rotate = node->GetComponent<CameraRotate>();
        reply["localPosition"] = Vec3(node->LocalPosition());
        reply["euler"] = Vec3(node->LocalEulerAngles());
        reply["orthographic"] = camera && camera->orthographic;
        reply["size"] = camera ? camera->orthographicSize : 0.0f;
        reply["view"] = rotate ? rotate->cCamInd : 0;
        reply["following"] = rotate && rotate->isTweenAction;
        return std::nullopt;
    });
    channel.AddQuery("state", [this](const Json&, Reply& reply) -> std::optional<std::string> {
        // Everything of the visit's identity but the access token.
        reply["canIn"] = user.canIn;
        reply["GroupID"] = user.GroupID;
        reply["StID"] = user.StID;
        reply["ShareGroupTabletID"] = user.ShareGroupTabletID;
        reply["ShareFlag"] = user.ShareFlag;
        reply["shareEnter"] = user.shareEnter;
        // Set to an empty array first, so that the key is an array even when no tablet is
        // selected.
        reply["selection"] = Reply::array();
        for (const auto& tablet : user.selectTabletDatas) {
            reply["selection"].push_back(tablet.id);
        }
        reply["TabletsCount"] = user.TabletsCount;
        reply["IsGetGoods"] = user.IsGetGoods;
        reply["cTarget"] = user.cTarget;
        reply["wallet"] = user.UserWallet.balance;
        reply["groupTabletId"] = user.groupResult.groupTabletId;
        reply["ancestralHallId"] = user.HallInfo.ancestralHallId;
        return std::nullopt;
    });
}

}  // namespace hall::app
