#include "run/GameGuideLayer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/text/Catalog.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/VirKeyLayer.h"
#include "world/CustomMap.h"
#include "world/TextEffect.h"

namespace {

constexpr const char* kJumpText = "点击跳跃按钮让角色进行跳跃来躲避场景上的怪物与障碍";
constexpr const char* kAttackText = "点击攻击按钮让角色抛出物品怪物";
constexpr const char* kSpreadText = "火力已加强，点击攻击按钮抛出加强物品击怪物吧";
constexpr const char* kDaoDanText = "点击攻击按钮用爆竹可全屏清杀怪物";
constexpr const char* kFont = "Arial";
constexpr ld::Color3B kTextColour{239, 223, 112};
constexpr const char* kStepKey = "guideStep";
constexpr const char* kNewbieKey = "guideNewbie";

VirKeyButton* buttonFor(InputAction action) {
    VirKeyLayer* controls = VirKeyLayer::DefaultVirKey;
    if (!controls) {
        return nullptr;
    }
    switch (action) {
        case InputAction::Jump:
            return controls->getJumpButton();
        case InputAction::Attack:
            return controls->getAttackButton();
        case InputAction::Firecracker:
            return controls->getDaoDanButton();
        default:
            return nullptr;
    }
}

void showButton(InputAction action, bool on) {
    VirKeyLayer* controls = VirKeyLayer::DefaultVirKey;
    if (!controls) {
        return;
    }
    switch (action) {
        case InputAction::Jump:
            controls->setJumpBtnVisible(on);
            break;
        case InputAction::Attack:
            controls->setAttack1BtnVisible(on);
            break;
        case InputAction::Firecracker:
            controls->setAttack2BtnVisible(on);
            break;
        default:
            break;
    }
}

// The guide outlives the runner in the run scene's teardown; a lesson then holds nothing.
void holdRunner() {
    if (LocalPlayer* player = LocalPlayer::defaultLocalPlayer) {
        player->hold(true);
    }
}

}  // namespace

ld::RefPtr<GameGuideLayer> GameGuideLayer::create() {
    ld::RefPtr<GameGuideLayer> layer(new GameGuideLayer());
    return layer->init() ? layer : nullptr;
}

bool GameGuideLayer::init() {
    if (!ld::Layer::init()) {
        return false;
    }
    setName("GameGuideLayer");
    const ld::Size visible = ld::Director::getInstance()->getVisibleSize();
    m_stage = kStageStart;
    m_arrowDirection = 1;
    m_arrowOffset = 0;
    m_arrowBaseY = 100;
    m_instructionText.clear();

    m_instruction = ld::Label::createWithSystemFont("", kFont, 26);
    m_keyHint = ld::Label::createWithSystemFont("", kFont, 20);
    m_arrow = ld::Sprite::create("menu/guide.png");
    m_endPicture = ld::Sprite::create("other/guideEndText.png");
    m_giftWin = GuideGiftBagWin::create();
    if (!m_instruction || !m_keyHint || !m_giftWin) {
        return false;
    }
    // A missing picture is reported by the loader; the lessons still work without it.
    if (!m_arrow) {
        m_arrow = ld::Sprite::create();
    }
    if (!m_endPicture) {
        m_endPicture = ld::Sprite::create();
    }
    m_instruction->setTextColor(kTextColour);
    m_instruction->setAnchorPoint({0.5f, 0.5f});
    m_instruction->setPosition(visible.width / 2, visible.height / 2 + 100);
    addChild(m_instruction.get());
    m_keyHint->setTextColor(kTextColour);
    m_keyHint->setAnchorPoint({0.5f, 0.5f});
    m_keyHint->setPosition(visible.width / 2, visible.height / 2 + 100 - 36);
    addChild(m_keyHint.get());
    m_arrow->setAnchorPoint({0.5f, 0});
    addChild(m_arrow.get());
    // The banner that plays at the end is a text effect of its own; this one stays hidden.
    m_endPicture->setAnchorPoint({0.5f, 0.5f});
    m_endPicture->setPosition(-80, visible.height / 2);
    m_endPicture->setVisible(false);
    addChild(m_endPicture.get());
    m_giftWin->setAnchorPoint({0.5f, 0.5f});
    m_giftWin->setPosition(visible.width / 2, visible.height / 2);

    concealAllKey();
    schedule([this](float dt) { gameUpdate(dt); }, kStepInterval, kStepKey);
    return true;
}

void GameGuideLayer::concealAllKey() {
    for (InputAction a : {InputAction::Jump, InputAction::Attack, InputAction::Firecracker}) {
        showButton(a, false);
    }
    hideInstructionAndArrow();
}

const char* GameGuideLayer::shownInstruction() const {
    return m_instruction->isVisible() && !m_instructionText.empty() ? m_instructionText.c_str()
                                                                    : nullptr;
}

void GameGuideLayer::hideInstruction() {
    m_instruction->setVisible(false);
    m_keyHint->setVisible(false);
}

void GameGuideLayer::hideInstructionAndArrow() {
    hideInstruction();
    m_arrow->setVisible(false);
}

void GameGuideLayer::raiseStage(int stage) {
    // A lesson's item picked up again later must not take the tutorial back: a lower stage
    // would cancel the end, and the first-game flag would never be cleared.
    m_stage = std::max(m_stage, stage);
}

void GameGuideLayer::lesson(const char* text, InputAction action, float dx, float dy) {
    m_instructionText = text;
    m_instruction->setString(text);
    m_instruction->setVisible(true);
    m_lessonAction = action;
    updateKeyHint();
    showButton(action, true);
    if (VirKeyButton* button = buttonFor(action)) {
        ld::Vec2 at = button->getPosition();
        m_arrow->setPositionX(at.x + dx);
        // The arrow bobs up from where it stands on the button, in every lesson alike.
        m_arrowBaseY = static_cast<int>(at.y + dy);
        m_arrowOffset = 0;
        m_arrowDirection = 1;
        m_arrow->setPositionY(static_cast<float>(m_arrowBaseY));
        m_arrow->setVisible(true);
    }
    ld::Log::info(std::string("tutorial: lesson at stage ") + std::to_string(m_stage));
}

void GameGuideLayer::showKeyHints(InputDevice device) {
    m_device = device;
    updateKeyHint();
}

void GameGuideLayer::updateKeyHint() {
    InputDevice keys =
        m_device == InputDevice::Gamepad ? InputDevice::Gamepad : InputDevice::Keyboard;
    std::string_view key = Bindings::getInstance()->keyFor(m_lessonAction, keys);
    if (key.empty()) {
        m_keyHint->setString("");
    } else {
        const std::string name(Bindings::hintText(key));
        m_keyHint->setString(ld::trFormat(
            keys == InputDevice::Gamepad ? "或按手柄 %s 键" : "或按 %s 键", name.c_str()));
    }
    m_keyHint->setVisible(m_instruction->isVisible() && !key.empty());
}

void GameGuideLayer::gameUpdate(float /*dt*/) {
    const LocalPlayer* player = LocalPlayer::defaultLocalPlayer;
    if (player) {
        const int c = player->getMapX() / CustomMap::kTileSize;
        if (c == kJumpLesson && m_stage == kStageStart) {
            m_stage = kStageJump;
            holdRunner();
            lesson(kJumpText, InputAction::Jump, 55, 110);
        } else if (c == kAttackLesson && m_stage == kStageJump) {
            m_stage = kStageAttack;
            holdRunner();
            lesson(kAttackText, InputAction::Attack, 55, 110);
        } else if (c == kEnd && m_stage == kStageDaoDan) {
            m_stage = kStageEnd;
            hideInstruction();
            if (auto banner = TextEffect::create("other/guideEndText.png")) {
                addChild(banner.get());
                banner->play5(-80, 300);
            }
            scheduleOnce([this](float t) { showNewbieWin(t); }, kNewbieDelay, kNewbieKey);
            ld::Log::info("tutorial: the end");
        } else if (c == kHideJump) {
            hideInstructionAndArrow();
            showButton(InputAction::Jump, false);
        } else if (c == kHideAttack || c == kHideAttackAgain) {
            hideInstructionAndArrow();
            showButton(InputAction::Attack, false);
        } else if (c == kAllButtons) {
            hideInstructionAndArrow();
            for (InputAction a :
                 {InputAction::Jump, InputAction::Attack, InputAction::Firecracker}) {
                showButton(a, true);
            }
        }
    }
    if (m_arrow->isVisible()) {
        bobArrow();
    }
}

void GameGuideLayer::bobArrow() {
    if (m_arrowDirection == 1) {
        m_arrowOffset -= 5;
        if (m_arrowOffset < 0) {
            m_arrowOffset = 0;
            m_arrowDirection = 2;
        }
    } else {
        m_arrowOffset += 5;
        if (m_arrowOffset > kArrowBob) {
            m_arrowOffset = kArrowBob;
            m_arrowDirection = 1;
        }
    }
    m_arrow->setPositionY(static_cast<float>(m_arrowBaseY + m_arrowOffset));
}

void GameGuideLayer::openGiftBagWin(int gift) {
    if (m_giftWin->getParent()) {
        m_giftWin->closeWin();
    }
    if (gift < 1 || gift > GuideGiftBagWin::kNewcomerGift) {
        return;
    }
    addChild(m_giftWin.get(), 1);
    m_giftWin->setGiftType(gift);
    ld::Log::info("tutorial: gift " + std::to_string(gift));
}

void GameGuideLayer::closeGiftBagWin(int gift) {
    switch (gift) {
        case 3:
            raiseStage(kStageAttack);
            lesson(kSpreadText, InputAction::Attack, 55, 110);
            break;
        case 4:
            raiseStage(kStageDaoDan);
            lesson(kDaoDanText, InputAction::Firecracker, 33, 66);
            break;
        default:
            break;
    }
}

void GameGuideLayer::showNewbieWin(float /*dt*/) {
    if (GameScene* scene = GameScene::defineGameScene) {
        scene->openGuideGiftBagWin(GuideGiftBagWin::kNewcomerGift);
    }
}
