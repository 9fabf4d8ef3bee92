#pragma once

namespace engine {

class AssetDatabase;
class EventBus;
class EntityManager;
class EventSystem;
class FrameLoop;
class HttpClient;
class LayoutRebuilder;
class PointerInput;
struct QualitySteps;
class RoutineRunner;
class TweenManager;

// The services components of a scene may reach. Any of them may be missing in a test scene.
struct SceneServices {
    FrameLoop* Loop = nullptr;
    RoutineRunner* Routines = nullptr;
    EventBus* Events = nullptr;
    TweenManager* Tweens = nullptr;
    LayoutRebuilder* Layout = nullptr;
    EventSystem* Input = nullptr;
    AssetDatabase* Assets = nullptr;
    EntityManager* Entities = nullptr;
    PointerInput* Touches = nullptr;        // the one pointer state of the run
    HttpClient* Http = nullptr;             // downloads of components (video clips)
    const QualitySteps* Quality = nullptr;  // how much of the effects to draw; all when missing
};

}  // namespace engine
