#pragma once

#include "platform/event/Touch.h"
#include "platform/render/Label.h"
#include "platform/scene/Layer.h"
#include "platform/sprite/PictureSheet.h"
#include "platform/widgets/Button.h"
#include "run/HudSheet.h"
#include "ui/Bindings.h"
#include "world/SkillEffect.h"
#include "world/TextEffect.h"

/// The run's head-up display: the distance and the red packets, the pause button, the pulsing
/// offer button that opens the supply window, the short "gained" texts of picked-up bullets
/// and firecrackers, and the countdown icons of the magnet and the shield. One exists per
/// run, published in DefaultInstance.
class GameUILayer : public ld::Layer {
public:
    static constexpr int kOfferTag = 1;
    static constexpr int kPauseTag = 2;
    static constexpr float kPulseInterval = 1.0f / 24;

    /// Valid only while a run scene exists; null otherwise.
    static inline GameUILayer* DefaultInstance = nullptr;

    static ld::RefPtr<GameUILayer> create();
    bool init() override;

    void chanageGameDistance();
    void changeGameRedBagCount();
    /// The offer and pause buttons: they act when a touch ends on them, and not while the run
    /// is paused or the runner is dead.
    void touchEvent(ld::Node* button, ld::TouchPhase type);
    /// The pause key: the pause button's own action, under the same rules.
    void pressPause();
    /// Hides the offer and the pause button (the tutorial).
    void hideUi();
    void startPlayMsgBtnAnim();
    void stepPlayMsgBtnAnim();
    void animUpdate(float dt);
    void setGetSanDanTextEffect();
    void setGetDaoDanTextEffect();
    void setMagnetEffect();
    void setInvincibleEffect();
    /// Shows the pause key of the device beside the pause button, none for touch.
    void showKeyHints(InputDevice device);

    [[nodiscard]] ld::Label* getDistanceLabel() const { return m_distance.get(); }
    [[nodiscard]] ld::Label* getRedBagLabel() const { return m_redBag.get(); }
    [[nodiscard]] ld::Button* getOfferButton() const { return m_offer.get(); }
    [[nodiscard]] ld::Button* getPauseButton() const { return m_pause.get(); }
    [[nodiscard]] TextEffect* getSanDanText() const { return m_sanDanText.get(); }
    [[nodiscard]] TextEffect* getDaoDanText() const { return m_daoDanText.get(); }
    [[nodiscard]] SkillEffect* getMagnetIcon() const { return m_magnet.get(); }
    [[nodiscard]] SkillEffect* getShieldIcon() const { return m_shield.get(); }
    [[nodiscard]] KeyHint* getPauseHint() const { return m_pauseHint.get(); }
    [[nodiscard]] int getPulseValue() const { return m_pulseValue; }
    /// The HUD's pictures, in one texture.
    [[nodiscard]] ld::PictureSheet* getSheet() const { return m_sheet.get(); }

private:
    GameUILayer() = default;
    ld::Node* addPanel(float x, float y);
    void attachBelowTop(ld::Node* node);
    void showText(TextEffect* text, float y);

    ld::RefPtr<ld::PictureSheet> m_sheet;
    ld::RefPtr<ld::Node> m_texts;
    ld::RefPtr<ld::Label> m_redBag;
    ld::RefPtr<ld::Label> m_distance;
    ld::RefPtr<ld::Button> m_offer;
    ld::RefPtr<ld::Button> m_pause;
    ld::RefPtr<TextEffect> m_sanDanText;
    ld::RefPtr<TextEffect> m_daoDanText;
    ld::RefPtr<SkillEffect> m_magnet;
    ld::RefPtr<SkillEffect> m_shield;
    ld::RefPtr<KeyHint> m_pauseHint;
    int m_pulseDirection = 1;
    int m_pulseValue = 0;
};
