#pragma once

#include <string>
#include <vector>

/// The one way the game plays music and sound effects. The player's "music" and "sound"
/// switches and the two master volumes are read from the store at every call, so a change in
/// the settings applies to the next sound.
class GameSounds {
public:
    static GameSounds* getInstance();

    /// Plays file as the music when music is on; when it is off, stops the music (it stays
    /// loaded).
    void playGameBackgroundMusic(const std::string& file, bool loop);
    /// Plays file as an effect when sound is on and returns its id, with which a long
    /// effect can be stopped; returns 0 and plays nothing when sound is off.
    unsigned playEffectSound(const std::string& file, bool loop);
    /// The same as playEffectSound.
    unsigned playSound(const std::string& file, bool loop);
    /// Gives the audio engine the stored master volumes now, so that what plays follows a
    /// change at once.
    void applyVolumes();
    /// The same for a name the game spells out (a literal): its text is made once, so an
    /// effect played every second costs no allocation.
    unsigned playEffectSound(const char* file, bool loop);
    unsigned playSound(const char* file, bool loop) { return playEffectSound(file, loop); }

private:
    GameSounds() = default;
    [[nodiscard]] const std::string& named(const char* file);

    std::vector<std::string> m_names;
};
