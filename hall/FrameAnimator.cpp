/*
 * Plays a list of textures as an animation on the node's Image or, without one, its
 * SpriteRenderer. ReadFields collects texture keys and a speed curve, Start requests the textures,
 * and each load fills its own slot in frames. Update advances the index when the current frame's
 * time is up and switches the component off when there are no frames or a run without loop ends.
 */
#include "hall/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/resource/Asset.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace hall {

// Interpolates linearly between neighbouring keys and holds the end values outside them; keys must
// be in ascending time. With (0, 1) and (1, 3), t = 0.25 gives 1.5. No keys means a factor of 1.
float RateCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 1;
    }
    if (t <= keys.front().first) {
        return keys.front().second;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            return span <= 0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
        }
    }
    return keys.back().second;
}

// Entries are appended to the present lists, and those read before a bad one stay.
void FrameAnimator::ReadFields(FrameAnimator& a, engine::FieldReader& f) {
    if (const auto* keys = f.Raw("frames")) {
        if (!keys->is_array()) {
            f.Fail("frames must be a list of texture keys");
            return;
        }
        for (const auto& k : *keys) {
            if (!k.is_string()) {
                f.Fail("frames must be a list of texture keys");
                return;
            }
            a.frameKeys.push_back(k.get<std::string>());
        }
    }
    if (const auto* c = f.Raw("curve")) {
        if (!c->is_array()) {
            f.Fail("curve must be a list of [time, value] keys");
            return;
        }
        for (const auto& key : *c) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                f.Fail("curve must be a list of [time, value] keys");
                return;
            }
            a.curve.keys.emplace_back(key[0].get<float>(), key[1].get<float>());
        }
    }
    float rate = a.framerate;
    f.Float("framerate", rate);
    a.SetFramerate(rate);
    f.Bool("ignoreTimeScale", a.ignoreTimeScale);
    f.Bool("loop", a.loop);
}

void FrameAnimator::Start() {
    image = GetNode().GetComponent<engine::Image>();
    if (!image) {
        spriteRenderer = GetNode().GetComponent<engine::SpriteRenderer>();
    }
    engine::SceneServices* services = Services();
    if (frameKeys.empty() || !services || !services->Assets) {
        return;
    }
    // All slots exist before the first request, so loads may finish in any order. A slot stays
    // null if its load fails or brings something other than a texture.
    frames.assign(frameKeys.size(), nullptr);
    engine::NodeRef self = GetNode().Ref();
    for (size_t i = 0; i < frameKeys.size(); ++i) {
        engine::AssetDatabase::LoadCallbacks callbacks;
        callbacks.success = [this, self, i](const std::shared_ptr<engine::Asset>& asset) {
            auto* tex = dynamic_cast<engine::TextureAsset*>(asset.get());
            // The node reference is tested first, because frames belongs to this component and
            // must not be touched once the node is gone.
            if (!self || !tex || i >= frames.size()) {
                return;
            }
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = asset->Key();
            sprite->texture = tex->GetImage();
            sprite->rect = glm::vec4(0, 0, tex->GetImage()->Width(), tex->GetImage()->Height());
            frames[i] = std::move(sprite);
        };
        services->Assets->LoadAsset(frameKeys[i], std::move(callbacks));
    }
}

void FrameAnimator::ShowFrame() {
    if (currentFrameIndex < 0 || static_cast<size_t>(currentFrameIndex) >= frames.size()) {
        return;
    }
    const auto& frame = frames[static_cast<size_t>(currentFrameIndex)];
    if (!frame) {
        return;  // still loading
    }
    if (image) {
        image->SetSprite(frame);
    } else if (spriteRenderer) {
        spriteRenderer->sprite = frame;
    }
}

void FrameAnimator::Update(const engine::FrameTime& time) {
    if (frames.empty()) {
        SetEnabled(false);
        return;
    }
    const int count = static_cast<int>(frames.size());
    // The curve is read at index / count, so the last of four frames reads 0.75, never 1. A
    // framerate of 10 with a curve value of 2 shows that frame for 0.05 seconds.
    const float rate =
        curve.Evaluate(static_cast<float>(currentFrameIndex) / static_cast<float>(count)) * framerate;
    // A zero rate holds the frame and avoids the division below.
    if (rate == 0) {
        return;
    }
    const float now = static_cast<float>(ignoreTimeScale ? time.unscaledTime : time.time);
    if (now - timer <= std::abs(1 / rate)) {
        return;
    }
    const int next = currentFrameIndex + (currentFramerate < 0 ? -1 : 1);
    if (next < 0 || next >= count) {
        // The callbacks run at every wrap of a loop too, and before loop is tested, so one that
        // clears it ends the animation here.
        for (const auto& callback : FinishEvent) {
            if (callback) {
                callback();
            }
        }
        if (!loop) {
            currentFrameIndex = std::clamp(currentFrameIndex, 0, count - 1);
            SetEnabled(false);
            return;
        }
    }
    // Adding count handles the negative remainder when playing backwards: with four frames, -1
    // becomes 3 and 4 becomes 0.
    currentFrameIndex = ((next % count) + count) % count;
    ShowFrame();
    timer = now;
}

void FrameAnimator::Reset() {
    // Backwards play starts at the last frame. Only the index changes; the picture stays until
    // Update next advances.
    currentFrameIndex = framerate < 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
}

void FrameAnimator::Stop() {
    SetEnabled(false);
    Reset();
}

}  // namespace hall
