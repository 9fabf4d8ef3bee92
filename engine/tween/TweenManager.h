#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Node.h"

namespace engine {

class FrameLoop;
class RectTransform;
class TweenManager;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic };
float Evaluate(Ease ease, float t);

// One running tween. Handles stay valid after the tween ended (IsPlaying then answers false).
class Tween {
public:
    // Called once, after the last value was set; not when killed without completing.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    bool IsPlaying() const { return m_playing; }
    // Stops the tween; with complete, jumps to the end value and runs the completion first.
    void Kill(bool complete = false);
    const void* Target() const { return m_target; }

private:
    friend class TweenManager;
    // t in [0, 1] after easing; returns false when the target has gone.
    std::function<bool(float)> m_apply;
    std::function<void()> m_onComplete;
    const void* m_target = nullptr;
    float m_duration = 0;
    float m_elapsed = 0;
    Ease m_ease = Ease::OutQuad;
    bool m_playing = true;
};
using TweenHandle = std::shared_ptr<Tween>;

// Advances tweens once a frame (in the tween step). The start value is taken when the tween is
// made; the default easing is out-quad. A tween whose node has been freed ends quietly.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle DOMove(Node& node, const glm::vec3& to, float duration);
    TweenHandle DOLocalMove(Node& node, const glm::vec3& to, float duration);
    // Euler degrees; each angle turns the short way round.
    TweenHandle DOLocalRotate(Node& node, const glm::vec3& to, float duration);
    TweenHandle DOScale(Node& node, const glm::vec3& to, float duration);
    TweenHandle DOAnchorPosY(RectTransform& rect, float y, float duration);
    // Any float: a camera's orthographic size, an opacity. target is what Kill(target) matches.
    TweenHandle DOFloat(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                        float to, float duration);

    // Kills every tween of the target; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    size_t PlayingCount() const { return m_tweens.size(); }

    void Update(float deltaTime);
    void Attach(FrameLoop& loop);

private:
    friend class Tween;
    TweenHandle Add(const void* target, float duration, std::function<bool(float)> apply);
    void Finish(Tween& tween, bool complete);
    std::vector<TweenHandle> m_tweens;
    FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace engine
