/*
 * Plays encoded clips through SDL_mixer and keeps a Playing record per serial id. Stopping works
 * by erasing the record, whose destructor halts and frees the music. Without a device the records
 * are still made, with a null music pointer, so ids and counts behave the same.
 */
#include "engine/sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace engine {

struct SoundPlayer::Playing {
    std::string group;
    std::vector<uint8_t> clip;  // SDL_mixer streams from this buffer while it plays
    Mix_Music* music = nullptr;
    // Runs before the members are destroyed, so the music is freed while the clip buffer it reads
    // from still exists.
    ~Playing() {
        if (music != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
    }
};

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
    // The music has to be freed while the mixer is open; left to the member's own destruction,
    // that would happen after Mix_CloseAudio.
    m_playing.clear();
    if (m_device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SoundPlayer::Open() {
    if (m_device) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio device, sound is silent: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::Info(std::string("no audio output, sound is silent: ") + Mix_GetError());
        // Balances the successful init above, since the destructor only quits audio when m_device
        // is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    m_device = true;
    return true;
}

int SoundPlayer::PlaySound(const std::string& group, std::vector<uint8_t> clip, bool loop) {
    // One sound per group: the new one takes the place of the old.
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        it = it->second->group == group ? m_playing.erase(it) : std::next(it);
    }
    auto playing = std::make_unique<Playing>();
    playing->group = group;
    // Moved into the record before its address is taken, so the stream points at the buffer that
    // lives as long as the music.
    playing->clip = std::move(clip);
    if (m_device && !playing->clip.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(playing->clip.data(), static_cast<int>(playing->clip.size()));
        // The 1 hands the stream to SDL_mixer, which closes it, so it is not freed here.
        playing->music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (playing->music == nullptr || Mix_PlayMusic(playing->music, loop ? -1 : 1) != 0) {
            Log::Warning(std::string("cannot play sound in group ") + group + ": " + Mix_GetError());
        }
    }
    // A clip that failed to start still gets a record and an id, so callers stop it like any
    // other.
    int serial = m_nextSerial++;
    m_playing[serial] = std::move(playing);
    return serial;
}

void SoundPlayer::StopSound(int serialId) {
    m_playing.erase(serialId);
}

bool SoundPlayer::IsPlaying(int serialId) const {
    return m_playing.count(serialId) > 0;
}

}  // namespace engine
