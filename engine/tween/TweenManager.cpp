/*
 * Animates values over time. Each DO method reads the start value, wraps the setter in a function
 * of one float and passes it to Add, which puts a shared Tween in m_tweens; Update then advances
 * the clock, eases the fraction and applies it. Setters and completions may start or kill tweens,
 * so the loops walk a copy of the list and stopped tweens are erased afterwards. The target
 * pointer only serves for matching and is never dereferenced.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FrameLoop.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
    }
    return t;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_playing) {
        return;
    }
    if (complete) {
        // Skips the easing, which is harmless because each curve ends at 1.
        m_apply(1);
    }
    // Cleared before the completion runs, so a callback that kills this tween again returns at
    // once. The tween stays in the manager's list until its next erase pass.
    m_playing = false;
    if (complete && m_onComplete) {
        // Moved to a local so the callback runs once and its captures are released afterwards,
        // even if it captured the tween's own handle.
        auto done = std::move(m_onComplete);
        done();
    }
}

TweenManager::~TweenManager() {
    // The hook captures this, so it has to go before the manager does; the loop must therefore
    // still exist here.
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
}

// Meant to be called once: a second call would overwrite m_hook, and the destructor removes only
// the hook stored last.
void TweenManager::Attach(FrameLoop& loop) {
    m_loop = &loop;
    m_hook = loop.Add(FramePhase::Tweens, [this](const FrameTime& t) { Update(t.deltaTime); });
}

// Applies nothing yet; the first value is set by the next Update. A tween added during an Update
// is not in that pass's copy and starts with the following one.
TweenHandle TweenManager::Add(const void* target, float duration, std::function<bool(float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->m_target = target;
    tween->m_duration = duration;
    tween->m_apply = std::move(apply);
    m_tweens.push_back(tween);
    return tween;
}

namespace {

// Holds a NodeRef because the tween can outlast the node; a false result tells Update to drop the
// tween. The start is read once, so going from 2 to 10 gives 4 at t = 0.25.
template <class Get, class Set>
std::function<bool(float)> NodeLerp(Node& node, const glm::vec3& to, Get get, Set set) {
    NodeRef ref = node.Ref();
    const glm::vec3 from = get(node);
    return [ref, from, to, set](float t) {
        Node* n = ref.Get();
        if (!n) {
            return false;
        }
        set(*n, from + (to - from) * t);
        return true;
    };
}

// Reduces the turn to above -180 and up to 180. From 350 to 10, fmod gives -340, which becomes
// +20; from 10 to 350 it gives 340, which becomes -20. A half turn either way comes out as +180.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) {
        d -= 360;
    } else if (d <= -180) {
        d += 360;
    }
    return d;
}

}  // namespace

TweenHandle TweenManager::DOMove(Node& node, const glm::vec3& to, float duration) {
    return Add(
        &node, duration,
        NodeLerp(
            node, to, [](Node& n) { return n.Position(); }, [](Node& n, glm::vec3 v) { n.SetPosition(v); }));
}

TweenHandle TweenManager::DOLocalMove(Node& node, const glm::vec3& to, float duration) {
    return Add(&node, duration,
               NodeLerp(
                   node, to, [](Node& n) { return n.LocalPosition(); },
                   [](Node& n, glm::vec3 v) { n.SetLocalPosition(v); }));
}

TweenHandle TweenManager::DOLocalRotate(Node& node, const glm::vec3& to, float duration) {
    const glm::vec3 from = node.LocalEulerAngles();
    // The end may lie outside 0 to 360, such as 370 for a turn from 350 to 10; wrapping it would
    // send the interpolation the long way round.
    const glm::vec3 end(from.x + ShortestDelta(from.x, to.x), from.y + ShortestDelta(from.y, to.y),
                        from.z + ShortestDelta(from.z, to.z));
    return Add(&node, duration,
               NodeLerp(
                   node, end, [](Node& n) { return n.LocalEulerAngles(); },
                   [](Node& n, glm::vec3 v) { n.SetLocalEulerAngles(v); }));
}

TweenHandle TweenManager::DOScale(Node& node, const glm::vec3& to, float duration) {
    return Add(&node, duration,
               NodeLerp(
                   node, to, [](Node& n) { return n.LocalScale(); },
                   [](Node& n, glm::vec3 v) { n.SetLocalScale(v); }));
}

TweenHandle TweenManager::DOAnchorPosY(RectTransform& rect, float y, float duration) {
    NodeRef ref = rect.GetNode().Ref();
    const float from = rect.AnchoredPosition().y;
    // Registered under the node's address, so Kill and IsTweening match the node and not the
    // RectTransform.
    return Add(&rect.GetNode(), duration, [ref, from, y](float t) {
        Node* n = ref.Get();
        if (!n || !n->Rect()) {
            return false;
        }
        // Reads x afresh at each step, so other code can move the rect sideways during the tween.
        n->Rect()->SetAnchoredPosition({n->Rect()->AnchoredPosition().x, from + (y - from) * t});
        return true;
    });
}

// Has no way to notice a vanished target, as the function below always returns true. Whatever the
// setter captures must stay valid until the tween ends or is killed.
TweenHandle TweenManager::DOFloat(const void* target, std::function<float()> getter,
                                  std::function<void(float)> setter, float to, float duration) {
    const float from = getter();
    return Add(target, duration, [setter = std::move(setter), from, to](float t) {
        setter(from + (to - from) * t);
        return true;
    });
}

int TweenManager::Kill(const void* target, bool complete) {
    int count = 0;
    // Completions may add tweens and reallocate m_tweens. The copy keeps the loop valid, and a
    // tween they start for the same target survives this call.
    auto snapshot = m_tweens;
    for (auto& tween : snapshot) {
        if (tween->m_target == target && tween->m_playing) {
            tween->Kill(complete);
            ++count;
        }
    }
    std::erase_if(m_tweens, [](const auto& t) { return !t->m_playing; });
    return count;
}

void TweenManager::KillAll(bool complete) {
    // Takes the list out first, so tweens started by completions land in the emptied m_tweens and
    // keep running.
    auto snapshot = std::move(m_tweens);
    m_tweens.clear();
    for (auto& tween : snapshot) {
        tween->Kill(complete);
    }
}

bool TweenManager::IsTweening(const void* target) const {
    // Tests m_playing as well, because a stopped tween can remain in the list until the next erase
    // pass.
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [target](const auto& t) { return t->m_playing && t->m_target == target; });
}

void TweenManager::Update(float deltaTime) {
    auto snapshot = m_tweens;
    for (auto& tween : snapshot) {
        // A callback earlier in this pass may have killed a tween that is still in the copy.
        if (!tween->m_playing) {
            continue;
        }
        tween->m_elapsed += deltaTime;
        // A duration of zero or less finishes at once and avoids the division. The cap absorbs
        // overshoot: 0.6 s elapsed of 0.5 s gives 1, not 1.2.
        const float t = tween->m_duration <= 0 ? 1.0f : std::min(1.0f, tween->m_elapsed / tween->m_duration);
        if (!tween->m_apply(Evaluate(tween->m_ease, t))) {
            tween->m_playing = false;  // the target went away
            continue;
        }
        if (t >= 1) {
            // Sets the end value without the curve, so the landing does not depend on the easing;
            // the setter thus runs twice in the last step.
            tween->m_apply(1);
            tween->m_playing = false;
            if (tween->m_onComplete) {
                auto done = std::move(tween->m_onComplete);
                done();
            }
        }
    }
    std::erase_if(m_tweens, [](const auto& t) { return !t->m_playing; });
}

}  // namespace engine
