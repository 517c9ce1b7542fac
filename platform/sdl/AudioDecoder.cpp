#include "platform/sdl/AudioDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace ld {

namespace {

// Opens SDL audio and the mixer on the dummy driver unless the game already has a mixer
// open; closes only what it opened.
class MixerSession {
public:
    MixerSession() {
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
            m_ready = true;
            return;
        }
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            // Override so that an SDL_AUDIODRIVER in the environment cannot send a decode to
            // a real device; the hint is reset at once so a later real start is unaffected.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!ok) {
                m_error = SDL_GetError();
                return;
            }
            m_ownsAudio = true;
        }
        if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
            m_error = Mix_GetError();
            return;
        }
        m_ownsMixer = true;
        m_ready = true;
    }
    ~MixerSession() {
        if (m_ownsMixer) {
            Mix_CloseAudio();
        }
        if (m_ownsAudio) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    bool m_ready = false;
    bool m_ownsAudio = false;
    bool m_ownsMixer = false;
    std::string m_error;
};

}  // namespace

Result<DecodedSound> decodeSound(const std::string& path) {
    MixerSession session;
    if (!session.ready()) {
        return LoadError{path, 0, "no audio mixer to decode with: " + session.error()};
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return LoadError{path, 0, "cannot open sound file"};
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (chunk == nullptr) {
        return LoadError{path, 0, std::string("cannot decode sound: ") + Mix_GetError()};
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);

    DecodedSound sound;
    sound.sampleRate = rate;
    sound.channels = channels;
    // The chunk is in the mixer's format; convert a copy to float whatever that format is.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), rate) < 0) {
        Mix_FreeChunk(chunk);
        return LoadError{path, 0, std::string("cannot convert decoded sound: ") + SDL_GetError()};
    }
    const size_t length = chunk->alen;
    std::vector<Uint8> buffer(length * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), chunk->abuf, length);
    Mix_FreeChunk(chunk);
    size_t bytes = length;
    if (cvt.needed != 0) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            return LoadError{path, 0,
                             std::string("cannot convert decoded sound: ") + SDL_GetError()};
        }
        bytes = static_cast<size_t>(cvt.len_cvt);
    }
    sound.samples.resize(bytes / sizeof(float));
    std::memcpy(sound.samples.data(), buffer.data(), sound.samples.size() * sizeof(float));
    if (sound.samples.empty()) {
        return LoadError{path, 0, "sound decodes to no samples"};
    }
    return sound;
}

}  // namespace ld
