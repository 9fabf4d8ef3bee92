// Layouts and scenes are JSON trees that come with downloaded resources: a tree is built whole
// or refused with a reason, never half-built under its parent.
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponents.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/EngineComponents.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The platform's own widgets and scene components: the system's screens expect a running app.
    static const engine::ComponentRegistry& registry = []() -> const engine::ComponentRegistry& {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        static engine::ComponentRegistry components;
        engine::RegisterEngineComponents(components);
        engine::RegisterSceneComponents(components);
        return components;
    }();
    auto tree = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (tree.is_discarded()) {
        return 0;
    }
    engine::SceneServices services;
    engine::Scene scene{"fuzz", &services};
    engine::Node& parent = scene.CreateRoot("Parent");
    std::string error;
    auto shared = std::make_shared<const nlohmann::json>(std::move(tree));
    engine::Node* built = engine::Prefab::Instantiate(shared, "Fuzz.prefab", parent, &error, registry);
    if (built == nullptr) {
        fuzz::Check(!error.empty(), "a refused tree gives no reason");
        fuzz::Check(parent.ChildCount() == 0, "a refused tree left nodes behind");
    }
    scene.EndOfFrame();
    return 0;
}
