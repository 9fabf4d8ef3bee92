/*
 * Carries the reports of a scene load as pooled event objects: progress, success and failure.
 * Create takes an instance from Acquire and assigns every field, so it does not depend on what an
 * earlier use left behind, and Clear empties the same fields again. The std::any travels
 * unchanged, which lets a requester recognise its own load.
 */
#pragma once

#include <any>
#include <string>

#include "engine/events/GameEventArgs.h"

namespace engine {

// Fired by the scene loader on the event bus; UserData is what the requester passed.
class LoadSceneSuccessEventArgs : public PooledEventArgs<LoadSceneSuccessEventArgs> {
public:
    static LoadSceneSuccessEventArgs* Create(std::string sceneAssetName, std::any userData) {
        auto* args = Acquire();
        args->SceneAssetName = std::move(sceneAssetName);
        args->UserData = std::move(userData);
        return args;
    }
    void Clear() override {
        SceneAssetName.clear();
        // Destroys the held value, so an idle pooled object does not keep alive something the
        // requester passed, such as a shared_ptr.
        UserData.reset();
    }
    std::string SceneAssetName;
    std::any UserData;
};

class LoadSceneFailureEventArgs : public PooledEventArgs<LoadSceneFailureEventArgs> {
public:
    static LoadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage,
                                             std::any userData) {
        auto* args = Acquire();
        args->SceneAssetName = std::move(sceneAssetName);
        args->ErrorMessage = std::move(errorMessage);
        args->UserData = std::move(userData);
        return args;
    }
    // Has to cover the same fields as Create; a field added to the class needs a line in both.
    void Clear() override {
        SceneAssetName.clear();
        ErrorMessage.clear();
        UserData.reset();
    }
    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

// Loading progress, 0 to 1.
class LoadSceneUpdateEventArgs : public PooledEventArgs<LoadSceneUpdateEventArgs> {
public:
    static LoadSceneUpdateEventArgs* Create(std::string sceneAssetName, float progress, std::any userData) {
        auto* args = Acquire();
        args->SceneAssetName = std::move(sceneAssetName);
        args->Progress = progress;
        args->UserData = std::move(userData);
        return args;
    }
    void Clear() override {
        SceneAssetName.clear();
        // Back to the value of the member initializer, so a cleared object matches a new one.
        Progress = 0;
        UserData.reset();
    }
    std::string SceneAssetName;
    float Progress = 0;
    std::any UserData;
};

}  // namespace engine
