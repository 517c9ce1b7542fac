#pragma once

#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "ui/CustomCloseWindow.h"

/// Window 2, the settings: music and sound switches with their master volumes, the
/// "reduce flashing", ghost and language switches, and the side of the run's controls. Each
/// change is stored at once; the music starts, stops or changes its volume at once, effects
/// follow from the next one on, flashing from the next effect, and the controls change side
/// from the next run. The language switch changes every text on screen at once.
class GameSetWin : public CloseWindow0 {
public:
    static constexpr int kWinId = 2;
    static constexpr int kTagMusic = 1;
    static constexpr int kTagSound = 2;
    /// Jump on the left (the control setting false).
    static constexpr int kTagControlA = 3;
    /// Jump on the right (true, the default).
    static constexpr int kTagControlB = 4;
    static constexpr int kTagClose = 5;
    static constexpr int kTagReduceFlashing = 6;
    static constexpr int kTagMusicDown = 7;
    static constexpr int kTagMusicUp = 8;
    static constexpr int kTagSoundDown = 9;
    static constexpr int kTagSoundUp = 10;
    static constexpr int kTagGhost = 11;
    /// Switches between Chinese and English; it names the language it switches to.
    static constexpr int kTagLanguage = 12;
    /// A press of a volume button moves it by this many percent.
    static constexpr int kVolumeStep = 10;

    static ld::RefPtr<GameSetWin> create();
    bool init() override;
    /// The base's opening, then initData.
    void onAddedToStage() override;
    /// The marks from the stored settings.
    void initData();
    void btnEvent(ld::Node* sender, ld::TouchPhase phase);

    [[nodiscard]] ld::Sprite* getMusicMark() const { return m_musicMark; }
    [[nodiscard]] ld::Sprite* getSoundMark() const { return m_soundMark; }
    [[nodiscard]] ld::Sprite* getControlMark() const { return m_controlMark; }
    [[nodiscard]] ld::Sprite* getReduceFlashingMark() const { return m_flashMark; }
    [[nodiscard]] ld::Sprite* getGhostMark() const { return m_ghostMark; }
    /// "80%": the stored volumes as shown.
    [[nodiscard]] ld::Label* getMusicVolumeLabel() const { return m_musicVolume; }
    [[nodiscard]] ld::Label* getSoundVolumeLabel() const { return m_soundVolume; }
    [[nodiscard]] ld::Label* getLanguageLabel() const { return m_language; }
    [[nodiscard]] ld::Node* getControlBox(bool optionB) const { return optionB ? m_boxB : m_boxA; }

private:
    GameSetWin() = default;
    void placeControlMark(bool optionB);
    void showVolumes();
    void changeVolume(bool music, int delta);
    void switchLanguage();
    void showLanguage();

    // Children, or null when their picture is missing.
    ld::Sprite* m_musicMark = nullptr;
    ld::Sprite* m_soundMark = nullptr;
    ld::Button* m_boxA = nullptr;
    ld::Button* m_boxB = nullptr;
    ld::Sprite* m_controlMark = nullptr;
    ld::Sprite* m_flashMark = nullptr;
    ld::Sprite* m_ghostMark = nullptr;
    ld::Label* m_musicVolume = nullptr;
    ld::Label* m_soundVolume = nullptr;
    ld::Label* m_language = nullptr;
};
