#include "engine/base/FrameLoop.h"

#include <algorithm>

namespace engine {

FrameLoop::HookId FrameLoop::Add(FramePhase phase, Step step, int order) {
    const HookId id = m_nextId++;
    Hook hook{id, phase, order, std::move(step)};
    // Keep the list sorted so a frame is one pass; stable for equal keys.
    auto pos = std::upper_bound(m_hooks.begin(), m_hooks.end(), hook, [](const Hook& a, const Hook& b) {
        if (a.phase != b.phase) {
            return a.phase < b.phase;
        }
        return a.order < b.order;
    });
    m_hooks.insert(pos, std::move(hook));
    return id;
}

void FrameLoop::Remove(HookId id) {
    std::erase_if(m_hooks, [id](const Hook& h) { return h.id == id; });
}

void FrameLoop::RunFrame() {
    const FrameTime& time = m_clock.Tick();
    // A step may add or remove hooks; run over a snapshot of the ids and look each one up.
    std::vector<HookId> ids;
    ids.reserve(m_hooks.size());
    for (const auto& hook : m_hooks) {
        ids.push_back(hook.id);
    }
    for (HookId id : ids) {
        auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it != m_hooks.end()) {
            Step step = it->step;  // the hook may remove itself while running
            step(time);
        }
    }
}

void FrameLoop::Advance(int frames, float dt) {
    m_clock.UseSteppedTime(dt);
    for (int i = 0; i < frames && !m_quit; ++i) {
        RunFrame();
    }
}

}  // namespace engine
