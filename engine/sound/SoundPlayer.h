#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Plays sounds in named groups; each play gets a serial id by which it is stopped. Music loops on
// SDL_mixer when an audio device can be opened; without one (a server, CI) the player stays silent
// but keeps the same bookkeeping, so the callers behave the same everywhere.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the audio device; false means the player runs silent.
    bool Open();
    bool HasDevice() const { return m_device; }

    // Starts the encoded clip (MP3, OGG, WAV) in the group; one sound plays per group at a time, so a
    // new one replaces the old. Returns the serial id.
    int PlaySound(const std::string& group, std::vector<uint8_t> clip, bool loop);
    void StopSound(int serialId);
    bool IsPlaying(int serialId) const;
    size_t PlayingCount() const { return m_playing.size(); }

private:
    struct Playing;
    int m_nextSerial = 1;
    bool m_device = false;
    std::map<int, std::unique_ptr<Playing>> m_playing;
};

}  // namespace engine
