#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class FieldReader;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace hall {

// A curve of the playback rate factor over the playback fraction 0..1: linear between keys, the
// end keys held beyond them; no keys is the constant 1.
struct RateCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
};

// Plays a sequence of pictures on the UI image or the sprite renderer of its node.
class FrameAnimator : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::Sprite>> frames;
    // Texture asset keys loaded into frames when the animator starts (from scene data).
    std::vector<std::string> frameKeys;
    float framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    RateCurve curve;
    std::vector<std::function<void()>> FinishEvent;
    engine::Image* image = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    int currentFrameIndex = 0;
    float timer = 0;
    float currentFramerate = 20;

    void Start() override;
    void Update(const engine::FrameTime& time) override;

    void Play() { SetEnabled(true); }
    void Pause() { SetEnabled(false); }
    void Stop();
    void Reset();

    const std::vector<std::shared_ptr<const engine::Sprite>>& Frames() const { return frames; }
    void SetFrames(std::vector<std::shared_ptr<const engine::Sprite>> f) { frames = std::move(f); }
    float Framerate() const { return framerate; }
    void SetFramerate(float rate) {
        framerate = rate;
        currentFramerate = rate;
    }
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }
    bool Loop() const { return loop; }
    void SetLoop(bool l) { loop = l; }

    static void ReadFields(FrameAnimator& a, engine::FieldReader& f);

private:
    void ShowFrame();
};

}  // namespace hall
