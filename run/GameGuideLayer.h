#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "ui/Bindings.h"
#include "ui/GuideGiftBagWin.h"

class VirKeyButton;

/// The tutorial run's lessons, a layer above the HUD: it hides the controls and brings them in
/// one at a time at fixed columns of the map with an instruction and a bobbing arrow, holds
/// the runner until the shown button is pressed, and hosts the tutorial's gift window. The
/// run scene creates it only in the tutorial run.
class GameGuideLayer : public ld::Layer {
public:
    // Tile columns of the runner (map x div 24).
    static constexpr int kJumpLesson = 13;
    static constexpr int kHideJump = 18;
    static constexpr int kAttackLesson = 80;
    static constexpr int kHideAttack = 100;
    static constexpr int kHideAttackAgain = 168;
    static constexpr int kAllButtons = 228;
    static constexpr int kEnd = 265;

    static constexpr int kStageStart = 0;
    static constexpr int kStageJump = 2;
    static constexpr int kStageAttack = 3;
    static constexpr int kStageDaoDan = 4;
    /// The end banner has been shown and the last gift is on its way: the end runs once.
    static constexpr int kStageEnd = 5;

    static constexpr float kStepInterval = 1.0f / 24;
    static constexpr float kNewbieDelay = 1.5f;
    static constexpr int kArrowBob = 30;

    static ld::RefPtr<GameGuideLayer> create();
    bool init() override;

    /// Hides the three controls, the instruction and the arrow.
    void concealAllKey();
    /// The tutorial's step, every 1/24 s, paused run or not.
    void gameUpdate(float dt);
    /// Shows gift 1 to 5 in the kept gift window (taken off first if it is up).
    void openGiftBagWin(int gift);
    /// A gift has been taken: gifts 3 and 4 start their lessons. The run scene has resumed
    /// the run and held the runner.
    void closeGiftBagWin(int gift);
    /// The last gift, the starter bundle.
    void showNewbieWin(float dt);
    /// The instruction names the key of its lesson for the device: the gamepad's button while
    /// a pad is in use, else the keyboard's (every desktop player has one, and arrives from
    /// the splash with a click).
    void showKeyHints(InputDevice device);

    [[nodiscard]] int getStage() const { return m_stage; }
    [[nodiscard]] ld::Sprite* getArrow() const { return m_arrow.get(); }
    /// The key of the lesson under the instruction; hidden with it.
    [[nodiscard]] ld::Label* getKeyHint() const { return m_keyHint.get(); }
    [[nodiscard]] GuideGiftBagWin* getGiftWindow() const { return m_giftWin.get(); }
    /// The instruction on screen now, or null when none is.
    [[nodiscard]] const char* shownInstruction() const;

private:
    GameGuideLayer() = default;
    void lesson(const char* text, InputAction action, float dx, float dy);
    void hideInstruction();
    void hideInstructionAndArrow();
    void raiseStage(int stage);
    void updateKeyHint();
    void bobArrow();

    ld::RefPtr<ld::Sprite> m_arrow;
    ld::RefPtr<ld::Label> m_instruction;
    ld::RefPtr<ld::Label> m_keyHint;
    ld::RefPtr<ld::Sprite> m_endPicture;
    ld::RefPtr<GuideGiftBagWin> m_giftWin;
    int m_arrowDirection = 1;
    int m_arrowOffset = 0;
    int m_arrowBaseY = 100;
    std::string m_instructionText;
    int m_stage = kStageStart;
    InputAction m_lessonAction = InputAction::Jump;
    InputDevice m_device = InputDevice::Keyboard;
};
