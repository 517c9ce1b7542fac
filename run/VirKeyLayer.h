#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/EventListener.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/sprite/PictureSheet.h"
#include "run/HudSheet.h"
#include "ui/Bindings.h"
#include "ui/OpenWindows.h"

/// One on-screen control: its pictures, the counter badge of the attack and firecracker
/// buttons, and the key hint. It takes touches over a tall strip from its bottom-left corner
/// up, and stays pressed while any finger or key that pressed it is still down.
class VirKeyButton : public ld::Node, public TouchArea {
public:
    /// Its pictures from the sheet of the controls.
    static ld::RefPtr<VirKeyButton> create(const ld::RefPtr<ld::PictureSheet>& sheet,
                                           const char* normal, const char* pressed,
                                           const char* icon, uint32_t bit, float hitWidth);

    [[nodiscard]] uint32_t getBit() const { return m_bit; }
    [[nodiscard]] bool isPressed() const { return !m_touches.empty() || !m_keys.empty(); }
    [[nodiscard]] ld::Sprite* getNormal() const { return m_normal.get(); }
    [[nodiscard]] ld::Sprite* getPressed() const { return m_pressed.get(); }
    /// The ammunition counter, or null (the jump button has none). It stands on the badge,
    /// but in the layer's group of texts, drawn after every picture.
    [[nodiscard]] ld::Label* getCounter() const { return m_counter.get(); }
    [[nodiscard]] KeyHint* getHint() const { return m_hint.get(); }
    /// The counter's badge, or null.
    [[nodiscard]] ld::Sprite* getBadge() const { return m_badge.get(); }
    /// The size of the normal picture.
    [[nodiscard]] ld::Size getPictureSize() const;
    /// The strip that takes touches, in design coordinates.
    [[nodiscard]] ld::Rect hitRect() const;
    [[nodiscard]] ld::Rect getTouchArea() const override;

    /// A badge above the button and its counter, kept in texts.
    void addCounter(ld::Node* texts);
    /// Puts the counter on the badge (after the button moved or was shown or hidden).
    void placeCounter();

private:
    friend class VirKeyLayer;
    VirKeyButton() = default;
    bool initButton(const ld::RefPtr<ld::PictureSheet>& sheet, const char* normal,
                    const char* pressed, const char* icon, uint32_t bit, float hitWidth);
    void showPressed(bool pressed);

    uint32_t m_bit = 0;
    float m_hitWidth = 0;
    ld::RefPtr<ld::PictureSheet> m_sheet;
    ld::RefPtr<ld::Sprite> m_normal;
    ld::RefPtr<ld::Sprite> m_pressed;
    ld::RefPtr<ld::Sprite> m_badge;
    ld::RefPtr<ld::Label> m_counter;
    ld::RefPtr<KeyHint> m_hint;
    // What holds it down: finger ids and key names.
    std::vector<int> m_touches;
    std::vector<std::string> m_keys;
};

/// The run's three on-screen buttons (jump, attack, firecracker) with their ammunition
/// counters, on the side the settings choose. Touches and the keys bound to them set the run's
/// key bits; letting go clears them. One exists per run, published in DefaultVirKey.
class VirKeyLayer : public ld::Layer {
public:
    static constexpr float kButtonHitHeight = 300;
    /// Room under the buttons for their key hints.
    static constexpr float kBottomMargin = 28;

    /// Valid only while a run scene exists; null otherwise.
    static inline VirKeyLayer* DefaultVirKey = nullptr;

    static ld::RefPtr<VirKeyLayer> create();
    bool init() override;
    void onEnter() override;

    /// The bullet counter: "MAX" with unlimited bullets, else the advanced bullets.
    void chanageBulletNum();
    void chanageDaoDanBulletNum();
    void setSupplyBullet();
    /// Places the buttons by the stored control setting (jump on the right by default), all
    /// clear of the runner's column.
    void setKeyLeftRight();
    void setJumpBtnVisible(bool on);
    void setAttack1BtnVisible(bool on);
    void setAttack2BtnVisible(bool on);

    /// A key bound to a control went down; a key already holding it (the system's repeat)
    /// is no new press. Dropped while the run is paused or the runner is dead.
    void keyDown(std::string_view key, InputAction action);
    /// The key lets go of whatever it holds, whenever it comes up.
    void keyUp(std::string_view key);
    /// Lets go of every control (a window has come up).
    void releaseAll();
    /// Shows beside each button the key that drives it on the device, none for touch.
    void showKeyHints(InputDevice device);

    /// Whether a touch or key would press a control now: not while paused or dead.
    [[nodiscard]] static bool takesInput();

    [[nodiscard]] VirKeyButton* getJumpButton() const { return m_jump.get(); }
    [[nodiscard]] VirKeyButton* getAttackButton() const { return m_attack.get(); }
    [[nodiscard]] VirKeyButton* getDaoDanButton() const { return m_daoDan.get(); }
    /// The pictures of the controls, in one texture.
    [[nodiscard]] ld::PictureSheet* getSheet() const { return m_sheet.get(); }

private:
    VirKeyLayer() = default;
    [[nodiscard]] VirKeyButton* buttonFor(InputAction action) const;
    void press(VirKeyButton* button);
    void letGo(VirKeyButton* button);
    void touchBegan(const ld::Touch& touch);
    void touchEnded(const ld::Touch& touch);

    ld::RefPtr<ld::PictureSheet> m_sheet;
    ld::RefPtr<ld::Node> m_texts;
    ld::RefPtr<VirKeyButton> m_jump;
    ld::RefPtr<VirKeyButton> m_attack;
    ld::RefPtr<VirKeyButton> m_daoDan;
    ld::RefPtr<ld::EventListenerTouchOneByOne> m_listener;
};
