/*
 * Turns show requests into placed prefabs that carry a logic component. ShowEntity records the
 * request in m_loading and starts the asset load; the success callback leads to OnLoaded, which
 * places the prefab, enters it in m_entities, runs the logic's set-up and queues the success
 * event. HideEntity acts on whichever map holds the id. The serial taken for each request ties a
 * callback to its own request and later serves as the sort order.
 */
#include "engine/entity/EntityManager.h"

#include <algorithm>

#include "engine/entity/EntityEvents.h"
#include "engine/events/EventBus.h"
#include "engine/resource/Asset.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace engine {

EntityManager::EntityManager(AssetDatabase& assets, EventBus& events, const ComponentRegistry& registry)
    : m_assets(assets), m_events(events), m_registry(registry) {}

EntityManager::~EntityManager() {
    // Hiding in the body lets OnHide run while the maps and groups still exist; the members are
    // destroyed only afterwards.
    HideAllLoadingEntities();
    HideAllLoadedEntities();
}

void EntityManager::SetScene(Scene* scene) {
    if (scene == m_scene) {
        return;
    }
    HideAllLoadingEntities();
    HideAllLoadedEntities();
    m_scene = scene;
    for (auto& [name, group] : m_groups) {
        // The cached roots belong to the scene being left. GroupRoot finds or makes new ones when
        // the next entity is placed.
        group->m_root = NodeRef();
    }
}

bool EntityManager::AddEntityGroup(const std::string& name) {
    if (name.empty() || HasEntityGroup(name)) {
        return false;
    }
    m_groups.emplace(name, std::make_unique<EntityGroup>(name, *this));
    return true;
}

bool EntityManager::HasEntityGroup(const std::string& name) const {
    return m_groups.count(name) > 0;
}

EntityGroup* EntityManager::GetEntityGroup(const std::string& name) const {
    auto it = m_groups.find(name);
    return it == m_groups.end() ? nullptr : it->second.get();
}

Node* EntityManager::GroupRoot(EntityGroup& group) {
    if (Node* root = group.m_root.Get()) {
        return root;
    }
    if (!m_scene) {
        return nullptr;
    }
    // The scene's own "Entity" node (a root, or a child of one) holds the groups; else one is made.
    Node* entityRoot = m_scene->FindRoot("Entity");
    for (size_t i = 0; !entityRoot && i < m_scene->RootCount(); ++i) {
        entityRoot = m_scene->Root(i)->Find("Entity");
    }
    if (!entityRoot) {
        entityRoot = &m_scene->CreateRoot("Entity");
    }
    // A scene may lay out the group containers itself.
    const std::string name = "Entity Group - " + group.Name();
    // For a group named "Npc" this looks for "Entity Group - Npc" below the entity node, and a
    // child is created only when there is none.
    if (Node* existing = entityRoot->Find(name)) {
        group.m_root = existing->Ref();
        return existing;
    }
    Node& root = entityRoot->CreateChild(name);
    group.m_root = root.Ref();
    return &root;
}

void EntityManager::ShowEntity(int entityId, std::string_view logicTypeName, std::string_view assetNameView,
                               std::string_view groupNameView, std::any userData) {
    const std::string assetName(assetNameView);
    const std::string groupName(groupNameView);
    const std::string logicType(logicTypeName);
    // Refusals are queued as failure events, like load errors, so a caller has one place to handle
    // both. The user data travels with the event.
    if (!m_registry.Has(logicType)) {
        Fail(entityId, assetName, groupName, "no logic type '" + logicType + "'", std::move(userData));
        return;
    }
    if (!HasEntityGroup(groupName)) {
        Fail(entityId, assetName, groupName, "entity group '" + groupName + "' does not exist",
             std::move(userData));
        return;
    }
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        Fail(entityId, assetName, groupName, "entity id " + std::to_string(entityId) + " is already in use",
             std::move(userData));
        return;
    }
    // Suppose id 7 is requested with serial 1, hidden, then requested again with serial 2. The
    // first load's callback finds an entry with serial 2, sees the mismatch and leaves the newer
    // request alone.
    const uint64_t serial = m_nextSerial++;
    // Stored before LoadAsset is called, because a callback that finds no matching entry does
    // nothing.
    m_loading[entityId] = Loading{serial, logicType, assetName, groupName, std::move(userData)};
    // The manager holds the only shared owner, so this expires with it. The callbacks test it
    // before they touch any member through the captured pointer.
    std::weak_ptr<int> alive = m_alive;
    AssetDatabase::LoadCallbacks callbacks;
    callbacks.success = [this, alive, entityId, serial](const std::shared_ptr<Asset>& asset) {
        if (!alive.expired()) {
            OnLoaded(entityId, serial, asset);
        }
    };
    callbacks.failure = [this, alive, entityId, serial](const std::string&, const std::string& error) {
        if (alive.expired()) {
            return;
        }
        auto it = m_loading.find(entityId);
        if (it == m_loading.end() || it->second.serial != serial) {
            return;
        }
        Loading load = std::move(it->second);
        m_loading.erase(it);
        Fail(entityId, load.assetName, load.groupName, error, std::move(load.userData));
    };
    m_assets.LoadAsset(assetName, std::move(callbacks));
}

void EntityManager::OnLoaded(int entityId, uint64_t serial, const std::shared_ptr<Asset>& asset) {
    auto it = m_loading.find(entityId);
    if (it == m_loading.end() || it->second.serial != serial) {
        return;  // hidden while it loaded
    }
    // From here until m_entities is written the id is in neither map, so the failure returns below
    // leave it free for a new show.
    Loading load = std::move(it->second);
    m_loading.erase(it);
    auto* prefab = dynamic_cast<PrefabAsset*>(asset.get());
    if (!prefab || prefab->Kind() != AssetKind::Prefab) {
        Fail(entityId, load.assetName, load.groupName, "asset '" + load.assetName + "' is not a prefab",
             std::move(load.userData));
        return;
    }
    EntityGroup* group = GetEntityGroup(load.groupName);
    Node* parent = group ? GroupRoot(*group) : nullptr;
    if (!parent) {
        Fail(entityId, load.assetName, load.groupName, "no scene to show entities in",
             std::move(load.userData));
        return;
    }
    std::string error;
    Node* node = Prefab::Instantiate(prefab->Tree(), load.assetName, *parent, &error, m_registry);
    if (!node) {
        Fail(entityId, load.assetName, load.groupName, error, std::move(load.userData));
        return;
    }
    // Find is dereferenced directly, relying on the registry check made in ShowEntity.
    std::unique_ptr<Component> created = m_registry.Find(load.logicType)->create();
    auto* logic = dynamic_cast<EntityLogic*>(created.get());
    if (!logic) {
        // The prefab is already placed under the group root by now, so it has to be taken down
        // again.
        node->SetActive(false);
        node->Destroy();
        Fail(entityId, load.assetName, load.groupName, "'" + load.logicType + "' is no entity logic",
             std::move(load.userData));
        return;
    }
    // Filled in before the component is attached and set up, so OnInit and OnShow can already use
    // Id(), Group() and Manager().
    logic->m_id = entityId;
    logic->m_assetName = load.assetName;
    logic->m_group = group;
    logic->m_manager = this;
    node->AddComponent(std::move(created));
    // Entered before OnInit, so the logic can look itself up or hide itself by id during set-up.
    // The logic pointer stays a plain one because the node now owns the component.
    m_entities[entityId] = Shown{node->Ref(), logic, group, serial};
    logic->OnInit(load.userData);
    // Set-up may have hidden the entity again.
    if (!HasEntity(entityId)) {
        return;
    }
    logic->OnShow(load.userData);
    // OnShow may hide the entity too, and then no success event is sent. The user data is moved
    // out only here, after both hooks have read it.
    if (HasEntity(entityId)) {
        m_events.Fire(this, ShowEntitySuccessEventArgs::Create(entityId, *node, std::move(load.userData)));
    }
}

void EntityManager::Fail(int entityId, const std::string& assetName, const std::string& groupName,
                         const std::string& error, std::any userData) {
    m_events.Fire(
        this, ShowEntityFailureEventArgs::Create(entityId, assetName, groupName, error, std::move(userData)));
}

EntityLogic* EntityManager::GetEntity(int entityId) const {
    auto it = m_entities.find(entityId);
    // The node reference is tested because the logic pointer is no use once its node is gone.
    // HasEntity looks at the map entry alone, so it can still be true when this returns null.
    return it == m_entities.end() || !it->second.node ? nullptr : it->second.logic;
}

std::vector<EntityLogic*> EntityManager::GetAllLoadedEntities() const {
    std::vector<const Shown*> shown;
    for (const auto& [id, s] : m_entities) {
        if (s.node) {
            shown.push_back(&s);
        }
    }
    // Sorts by request serial, not by load completion: of requests 1 and 2, 1 comes first even if
    // its asset arrived later.
    std::sort(shown.begin(), shown.end(), [](const Shown* a, const Shown* b) { return a->order < b->order; });
    std::vector<EntityLogic*> found;
    for (const Shown* s : shown) {
        found.push_back(s->logic);
    }
    return found;
}

void EntityManager::HideEntity(int entityId) {
    // Erasing the entry is the whole cancellation: the pending callback finds nothing to match,
    // and no event is fired.
    if (m_loading.erase(entityId) > 0) {
        return;
    }
    auto it = m_entities.find(entityId);
    if (it == m_entities.end()) {
        return;
    }
    // Copied and erased before OnHide runs, so a nested HideEntity for the same id returns early
    // instead of calling OnHide twice.
    Shown shown = it->second;
    m_entities.erase(it);
    if (Node* node = shown.node.Get()) {
        shown.logic->OnHide();
        // Out of sight and out of picking at once; freed at the end of the frame.
        node->SetActive(false);
        if (node->GetScene()) {
            node->Destroy();
        }
    }
}

void EntityManager::HideAllLoadedEntities() {
    // The ids are collected first because HideEntity erases from the map being walked. If an
    // OnHide hides another entity, its id is simply not found later.
    std::vector<int> ids;
    for (const auto& [id, s] : m_entities) {
        ids.push_back(id);
    }
    for (int id : ids) {
        HideEntity(id);
    }
}

}  // namespace engine
