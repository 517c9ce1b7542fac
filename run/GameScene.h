#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Current.h"
#include "platform/core/Ref.h"
#include "platform/event/EventListener.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "ui/Bindings.h"
#include "world/TextEffect.h"

class CombinationKey;
class GameGuideLayer;
class GameLogic;
class GameMap;
class GameUILayer;
class VirKeyLayer;
struct GameEventData;

/// The layer that hosts a run: it builds the map, the run driver, the on-screen controls and
/// the HUD, steps the driver once a frame, and owns the run's flow around the world: the
/// system windows and their outcomes, the timed enemy missile and its warning, kill scores and
/// the new-record notice, the level-reached fireworks. It also hears the keyboard and the
/// gamepad for the whole run. One exists per run, published in defineGameScene while it lives.
class GameScene : public ld::Layer {
public:
    static constexpr int kLayerTag = 1;
    static constexpr int kControlsZ = 1;
    static constexpr int kHudZ = 2;
    static constexpr int kGuideZ = 3;
    static constexpr int kWarnAt = 19500;
    static constexpr int kMissileAt = 20000;

    /// Valid only while a run scene exists; null otherwise.
    static inline GameScene* defineGameScene = nullptr;
    /// A level designer's run (--run): the level asked for is played even while the tutorial
    /// is pending, and the tutorial map plays as a plain level.
    static inline bool skipTutorial = false;

    /// A scene holding the run layer (tag 1) and the window layers; the start-of-run check
    /// has run.
    static ld::RefPtr<ld::Scene> createScene();
    static ld::RefPtr<GameScene> create();
    ~GameScene() override;
    bool init() override;

    void update(float dt) override;
    void eventDetection();
    /// Opens window 6, 7 or 8, pauses the run and lets go of the controls; nothing in the
    /// tutorial, once the level is reached, while another of them is open, or when the window
    /// did not open.
    void showSystemMessageWin(int id);
    void OpenPauseGameWin();
    void closeMessageWin(const GameEventData& data);
    /// Shows a tutorial gift and pauses the run, letting go of the controls.
    void openGuideGiftBagWin(int gift);
    /// A tutorial gift has been taken. The last one (5) grants the starter bundle and ends
    /// the tutorial: the cleared first-game flag and the tutorial's take are stored at once,
    /// the flag first, so that a process killed in between never grants the tutorial twice.
    void closeGuideGiftBagWin(int gift);
    /// Starts the HUD's offer button, once per trigger distance; true when it did.
    bool GiftBagTriggering();
    void checkMapDaoDan();
    void playGetScoreEffect(int band, int kind, int x, int y);
    /// The same with the screen x the enemy had when it was killed.
    void playScoreEffectAt(int band, int kind, int screenX, int y);
    void cutTheRecord(int score);
    void playLevelReachedEffect();
    void toGameOverScene(float dt);

    /// A key or gamepad button, by the bindings: in a window its confirm or back button,
    /// otherwise the controls and the pause.
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    /// The device of the player's last input; the buttons show its keys.
    [[nodiscard]] InputDevice getInputDevice() const { return m_device; }

    [[nodiscard]] GameLogic* getGameLogic() const { return m_logic.get(); }
    [[nodiscard]] VirKeyLayer* getVirKeyLayer() const { return m_controls; }
    [[nodiscard]] GameUILayer* getUILayer() const { return m_hud; }
    /// The tutorial's layer, or null outside the tutorial run.
    [[nodiscard]] GameGuideLayer* getGuideLayer() const { return m_guide; }
    [[nodiscard]] ld::Sprite* getWarningSign() const { return m_warning.get(); }
    [[nodiscard]] bool isWarningShown() const { return m_warningShown; }
    [[nodiscard]] int getLastMissileTime() const { return m_lastMissileTime; }
    [[nodiscard]] int getMissileY() const { return m_missileY; }
    [[nodiscard]] bool isRecordBroken() const { return m_recordBroken; }
    /// Points a kill is worth by band (1 close … 4 and more far) and enemy kind.
    [[nodiscard]] static int killPoints(int band, int kind);

protected:
    GameScene();

private:
    void listenToInput();
    void useDevice(InputDevice device);
    void fireworks(const char* name, float x, float y);
    [[nodiscard]] GameMap& map() const;

    // Declared first, so that they are withdrawn after every other member is gone.
    ld::Current<GameScene*> m_published;
    ld::Current<GameMap*> m_mapPublished;
    ld::Current<VirKeyLayer*> m_controlsPublished;
    ld::Current<GameUILayer*> m_hudPublished;
    std::unique_ptr<CombinationKey> m_keys;
    std::unique_ptr<GameLogic> m_logic;
    VirKeyLayer* m_controls = nullptr;  // children of this layer
    GameUILayer* m_hud = nullptr;
    GameGuideLayer* m_guide = nullptr;
    // Built as the tutorial run: it keeps its take only when it is completed.
    bool m_tutorial = false;
    ld::RefPtr<ld::Sprite> m_warning;
    int m_blink = 0;
    bool m_warningShown = false;
    int32_t m_lastMissileTime = 0;
    int32_t m_missileY = 0;
    bool m_recordBroken = false;
    // The kill pop-up of each band on screen: a new kill of the band replaces it, so a
    // firecracker's many kills show one.
    std::array<ld::RefPtr<TextEffect>, 4> m_scorePopUps;
    int m_offerDistance = -1;
    ld::RefPtr<ld::EventListenerCustom> m_windowListener;
    ld::RefPtr<ld::EventListenerKeyboard> m_keyListener;
    ld::RefPtr<ld::EventListenerTouchOneByOne> m_touchWatch;
    InputDevice m_device = InputDevice::Touch;
};
