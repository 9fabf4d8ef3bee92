#pragma once

namespace engine {

class AssetDatabase;
class EventBus;
class EntityManager;
class EventSystem;
class FrameLoop;
class LayoutRebuilder;
class RoutineRunner;
class TouchInput;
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
    TouchInput* Touches = nullptr;
};

}  // namespace engine
