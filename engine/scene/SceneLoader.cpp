/*
 * Swaps the running scene for one built from an asset. LoadScene gives the asset database two
 * callbacks, and each path through them ends in one success or failure event. The callbacks
 * capture this, so the loader has to outlive its pending loads.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/events/EventBus.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEvents.h"

namespace engine {

SceneLoader::SceneLoader(AssetDatabase& assets, EventBus& events, Scene& scene)
    : m_assets(assets), m_events(events), m_scene(scene) {}

void SceneLoader::LoadScene(const std::string& sceneAssetName, int priority, std::any userData) {
    // Set before the request: if a callback ran inside LoadAsset, setting it afterwards would undo
    // its reset.
    m_loading = true;
    AssetDatabase::LoadCallbacks callbacks;
    callbacks.success = [this, sceneAssetName, userData](const std::shared_ptr<Asset>& asset) {
        m_loading = false;
        const auto* scene = dynamic_cast<const SceneAsset*>(asset.get());
        if (scene == nullptr) {
            m_events.Fire(this,
                          LoadSceneFailureEventArgs::Create(sceneAssetName, "not a scene asset", userData));
            return;
        }
        // Progress 1 means the asset has arrived; the build below can still fail.
        m_events.Fire(this, LoadSceneUpdateEventArgs::Create(sceneAssetName, 1.0f, userData));
        // Built before the old root is destroyed, so a failed build leaves the current scene
        // standing.
        PrefabBuild build = Prefab::Build(scene->Tree(), sceneAssetName);
        if (!build.root) {
            m_events.Fire(this, LoadSceneFailureEventArgs::Create(sceneAssetName, build.error, userData));
            return;
        }
        if (Node* previous = LoadedRoot()) {
            previous->Destroy();
        }
        m_root = m_scene.AddRoot(std::move(build.root)).Ref();
        m_events.Fire(this, LoadSceneSuccessEventArgs::Create(sceneAssetName, userData));
    };
    callbacks.failure = [this, userData](const std::string& key, const std::string& error) {
        m_loading = false;
        m_events.Fire(this, LoadSceneFailureEventArgs::Create(key, error, userData));
    };
    m_assets.LoadAsset(sceneAssetName, std::move(callbacks), priority);
}

}  // namespace engine
