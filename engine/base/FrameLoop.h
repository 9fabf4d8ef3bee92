#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Clock.h"

namespace engine {

// The steps of one frame, run in this order. Services hook themselves into a step.
enum class FramePhase : uint8_t {
    Input,       // SDL events or automation commands become pointer and key state
    Network,     // the HTTP client polls and runs finished callbacks
    Host,        // messages from the host reach the bridge
    Events,      // the event bus delivers what was fired before this frame
    Update,      // procedure, forms, entities, components
    Routines,    // timed waits and awaited loads resume
    Tweens,      // tweens advance; layouts and text rebuild where dirty
    Draw,        // only with a video mode
    EndOfFrame,  // end-of-frame waits resume; destroyed nodes are freed
};

class FrameLoop {
public:
    using Step = std::function<void(const FrameTime&)>;
    using HookId = uint64_t;

    // Within a phase, lower order runs first; equal orders run in the order they were added.
    HookId Add(FramePhase phase, Step step, int order = 0);
    void Remove(HookId id);

    Clock& GetClock() { return m_clock; }
    const FrameTime& Time() const { return m_clock.Current(); }

    // Runs one whole frame.
    void RunFrame();
    // Runs frames with the stepped clock: count frames of dt seconds each.
    void Advance(int frames, float dt);

    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        int order;
        Step step;
    };
    Clock m_clock;
    std::vector<Hook> m_hooks;
    HookId m_nextId = 1;
    bool m_quit = false;
};

}  // namespace engine
