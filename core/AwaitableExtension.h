#pragma once

#include <memory>
#include <string>

#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/base/Routine.h"
#include "engine/entity/EntityEvents.h"
#include "engine/events/EventBus.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Prefab.h"

namespace hall {

// Turns asset loads and entity shows into waits for routines. A failed wait logs the platform's
// error and ends the waiting routine there.
struct AwaitableExtension {
    // The asset if it is a T, otherwise nothing.
    template <class T>
    static engine::AwaitCallback<std::shared_ptr<T>> AwaitLoadAsset(std::string assetName) {
        return engine::AwaitCallback<std::shared_ptr<T>>([assetName](
                                                             engine::Completion<std::shared_ptr<T>> done) {
            GameEntry::Resource().LoadAsset(assetName, {[done](const std::shared_ptr<engine::Asset>& a) {
                                                            done.Succeed(std::dynamic_pointer_cast<T>(a));
                                                        },
                                                        [done](const std::string&, const std::string& error) {
                                                            engine::Log::Error(error);
                                                            done.Fail();
                                                        }});
        });
    }

    // A row template: the widget T on the root of the built (detached) layout. The pointer keeps the
    // template alive; copies are made with engine::Prefab::Clone.
    template <class T>
    static engine::AwaitCallback<std::shared_ptr<T>> AwaitLoadCompoent(std::string assetName) {
        return engine::AwaitCallback<std::shared_ptr<T>>(
            [assetName](engine::Completion<std::shared_ptr<T>> done) {
                GameEntry::Resource().LoadAsset(
                    assetName,
                    {[done, assetName](const std::shared_ptr<engine::Asset>& a) {
                         auto prefab = std::dynamic_pointer_cast<engine::PrefabAsset>(a);
                         auto build = prefab ? engine::Prefab::Build(prefab->Tree(), assetName,
                                                                     GameEntry::Resource().Registry())
                                             : engine::PrefabBuild{};
                         if (!build) {
                             engine::Log::Error(build.error.empty() ? "'" + assetName + "' is not a layout"
                                                                    : build.error);
                             done.Fail();
                             return;
                         }
                         std::shared_ptr<engine::Node> root(std::move(build.root));
                         T* widget = root->GetComponent<T>();
                         done.Succeed(widget ? std::shared_ptr<T>(root, widget) : nullptr);
                     },
                     [done](const std::string&, const std::string& error) {
                         engine::Log::Error(error);
                         done.Fail();
                     }});
            });
    }

    // Shows an entity and waits for its shown (or show-failed) event; the result is the widget T on
    // the entity's root. One wait at a time: a new call replaces (and drops) the pending one.
    template <class T>
    static engine::AwaitCallback<T*> AwaitShowEntity(engine::IEntityShower& entities, int entityId,
                                                     std::string logicType, std::string assetName,
                                                     std::string groupName) {
        return engine::AwaitCallback<T*>([=, &entities](engine::Completion<T*> done) {
            EntityWait& wait = Wait();
            Subscribe();
            wait.s_EntitySerialId = entityId;
            wait.succeed = [done](engine::Node* n) { done.Succeed(n ? n->GetComponent<T>() : nullptr); };
            wait.fail = [done] { done.Fail(); };
            entities.ShowEntity(entityId, logicType, assetName, groupName);
        });
    }

    // The pending entity wait.
    struct EntityWait {
        int s_EntitySerialId = -1;
        std::function<void(engine::Node*)> succeed;
        std::function<void()> fail;
        engine::EventSubscription shown;
        engine::EventSubscription failed;
        engine::EventBus* bus = nullptr;
    };
    static EntityWait& Wait();
    // Drops the subscriptions (tests that make a new bus).
    static void ResetForTests();

private:
    static void Subscribe();
};

}  // namespace hall
