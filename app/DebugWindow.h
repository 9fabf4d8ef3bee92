#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"

namespace engine {
class Image;
class Node;
class ProcedureManager;
class Text;
class UIFormManager;
}  // namespace engine

namespace hall::app {

// The on-screen debug window the host switches with USetDebugger (and the desktop with F12):
// the frame time as a small graph of the last frames, frames per second, memory in use, the open
// procedure and forms, and the last log lines. Off at start; it lets every tap through.
class DebugWindow {
public:
    static constexpr size_t kFrames = 60;
    static constexpr size_t kLogLines = 6;

    struct Sources {
        engine::FrameLoop& loop;
        engine::ProcedureManager& procedures;
        engine::UIFormManager& forms;
    };
    // Lays itself out on top of everything under the UI root.
    DebugWindow(engine::Node& uiRoot, Sources sources);
    ~DebugWindow();
    DebugWindow(const DebugWindow&) = delete;
    DebugWindow& operator=(const DebugWindow&) = delete;

    void SetVisible(bool visible);
    void Toggle() { SetVisible(!Visible()); }
    bool Visible() const;
    // What the window reads now (the text beside the graph).
    std::string Text() const;
    // Heights of the graph's bars, 0 to 1 of the graph, oldest first.
    std::vector<float> Bars() const;

    // Resident memory of this process in bytes; 0 where the system does not tell.
    static size_t MemoryInUse();

private:
    void OnFrame(const engine::FrameTime& time);
    void Refresh();

    // Log lines may come from any thread; the window reads them on the main one.
    struct LogTap {
        std::mutex mutex;
        std::deque<std::string> lines;
    };

    Sources m_sources;
    engine::Node* m_root = nullptr;
    engine::Text* m_text = nullptr;
    std::array<engine::Image*, kFrames> m_bars{};
    std::array<float, kFrames> m_frameSeconds{};
    size_t m_next = 0;
    size_t m_seen = 0;
    double m_sinceRefresh = 0;
    std::shared_ptr<LogTap> m_log = std::make_shared<LogTap>();
    engine::Log::Sink m_previousObserver;
    engine::FrameLoop::HookId m_hook = 0;
};

}  // namespace hall::app
