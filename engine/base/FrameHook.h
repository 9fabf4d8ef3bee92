#pragma once

#include <utility>

#include "engine/base/FrameLoop.h"

namespace engine {

// One step hooked into a frame loop, removed again when the owner detaches or goes away. The loop
// must outlive the attachment.
class FrameHook {
public:
    FrameHook() = default;
    ~FrameHook() { Detach(); }
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    void Attach(FrameLoop& loop, FramePhase phase, FrameLoop::Step step, int order) {
        Detach();
        m_loop = &loop;
        m_id = loop.Add(phase, std::move(step), order);
    }
    void Detach() {
        if (m_loop != nullptr) {
            m_loop->Remove(m_id);
            m_loop = nullptr;
        }
    }
    bool Attached() const { return m_loop != nullptr; }

private:
    FrameLoop* m_loop = nullptr;
    FrameLoop::HookId m_id = 0;
};

}  // namespace engine
