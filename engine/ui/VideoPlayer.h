/*
 * Holds the playback state of a video, with no decoding or drawing of its own. Play, reached
 * directly or through Awake, is the one way to set the playing flag, and it leaves the flag false
 * while the address is empty. Changing the address or the target does not touch the flag.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

// A video to show: its address, the texture it draws into and whether it plays.
class VideoPlayer : public Component {
public:
    const std::string& Url() const { return m_url; }
    void SetUrl(std::string url) { m_url = std::move(url); }
    const std::shared_ptr<engine::Texture>& TargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<engine::Texture> t) { m_target = std::move(t); }
    bool IsLooping() const { return m_loop; }
    void SetLooping(bool v) { m_loop = v; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }
    bool IsPlaying() const { return m_playing; }
    // Playing needs an address.
    void Play() { m_playing = !m_url.empty(); }
    void Pause() { m_playing = false; }
    void Stop() { m_playing = false; }
    void Awake() override {
        if (m_playOnAwake) {
            Play();
        }
    }
    // Nothing here sets the flag again on enabling, so a player that was disabled needs a new call
    // to Play.
    void OnDisable() override { m_playing = false; }

private:
    std::string m_url;
    std::shared_ptr<engine::Texture> m_target;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_playing = false;
};

}  // namespace engine
