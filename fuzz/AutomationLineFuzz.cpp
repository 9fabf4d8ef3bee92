// Lines of the automation channel, one JSON object each: every command and query must answer a
// malformed line with an error reply, whatever its fields hold.
#include <cstdio>
#include <memory>
#include <string>

#include "app/AutomationChannel.h"
#include "app/AutomationUi.h"
#include "app/JsonLineWriter.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "engine/forms/UIFormManager.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/EventSystem.h"
#include "fuzz/FuzzInput.h"

namespace {

struct Screen {
    engine::SceneServices services;
    engine::EventSystem input;
    engine::EventBus events;
    engine::AssetDatabase assets;
    engine::Scene ui{"ui", &services};
    engine::Scene hall{"hall", &services};
    engine::UIFormManager forms{assets, ui.CreateRoot("UI")};
    engine::SceneLoader scenes{assets, events, hall};

    Screen() {
        services.Input = &input;
        input.SetScreenSize({1280, 720});
        input.AddScene(ui);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* sink = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return std::fopen("/dev/null", "w");
    }();
    Screen screen;
    hall::app::JsonLineWriter writer(sink);
    hall::app::AutomationChannel channel(writer);
    hall::app::AutomationUi automation{screen.input, [](hall::app::PointerPhase, int, glm::vec2) {},
                                       screen.forms, screen.scenes};
    automation.Register(channel);
    const auto text = fuzz::Text(data, size);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        channel.Feed(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    // Enough frames and time to release any "wait" a line could ask for within reason.
    engine::FrameTime time;
    for (int frame = 0; frame < 4; ++frame) {
        time.frameCount = static_cast<uint64_t>(frame) * 1000;
        time.unscaledTime = frame * 1000.0;
        channel.Process(time);
    }
    return 0;
}
