#pragma once

#include <cstdint>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class AssetDatabase;
class EventSystem;
class FrameLoop;
class Keyboard;
class PointerInput;
class ProcedureManager;
class Scene;
class UIFormManager;
}  // namespace engine

namespace hall::app {

class AutomationChannel;
class ScreenCapture;
class VideoOutput;

// What a person sees of a run: the video output of `--video`, the screenshots of `--screenshots`
// and the automation channel's "screenshot" command. With `--video none` it does nothing.
class Presentation {
public:
    struct Wiring {
        engine::FrameLoop& loop;
        engine::Scene& scene;
        engine::EventSystem& ui;
        engine::PointerInput& pointer;
        engine::Keyboard& keyboard;
        engine::AssetDatabase& assets;
        engine::UIFormManager& forms;
        engine::ProcedureManager& procedures;
    };

    Presentation(const CommandLine& options, Wiring wiring);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    void Register(AutomationChannel& channel);
    // Null with --video none, or when the mode could not be had.
    VideoOutput* Video() const { return m_video.get(); }

private:
    Wiring m_wiring;
    std::unique_ptr<VideoOutput> m_video;
    std::unique_ptr<ScreenCapture> m_capture;
    uint64_t m_captureHook = 0;
};

}  // namespace hall::app
