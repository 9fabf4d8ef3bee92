#pragma once

#include <any>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class AssetDatabase;
class EventBus;
class Scene;

// Loads a scene asset and builds it into the running scene, replacing the scene it loaded before.
// Reports progress, success and failure as events with the requester's user data.
class SceneLoader {
public:
    SceneLoader(AssetDatabase& assets, EventBus& events, Scene& scene);

    void LoadScene(const std::string& sceneAssetName, int priority, std::any userData);
    bool IsLoading() const { return m_loading; }
    // The root node of the loaded scene, or null.
    Node* LoadedRoot() const { return m_root.Get(); }

private:
    AssetDatabase& m_assets;
    EventBus& m_events;
    Scene& m_scene;
    NodeRef m_root;
    bool m_loading = false;
};

}  // namespace engine
