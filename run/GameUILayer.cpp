/*
 * Builds the run's HUD from one packed picture sheet and keeps it in step with the run. init sets
 * up the panels, labels and buttons and prepares the pick-up effects, which join the layer only
 * when something is gained. The numbers are read from Role whenever the change methods are called.
 * A touch and the pause key both end in touchEvent, which checks the run's state and then asks
 * GameScene for a window. The offer button has its own cycle: starting attaches it and schedules
 * the pulse, stepping detaches it until the next trigger.
 */
#include "run/GameUILayer.h"

#include <algorithm>
#include <cstdio>

#include "data/Role.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/text/Catalog.h"
#include "run/GameLogic.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/TargetPanel.h"
#include "ui/SystemMessageWin.h"

namespace {

constexpr const char* kPulseKey = "msgBtnAnim";
constexpr float kPanelWidth = 200;
constexpr float kPanelHeight = 38;
constexpr int kTextX = 710;
// About eleven and a half days in milliseconds, and still within a 32-bit int.
constexpr int kTutorialShieldMs = 999999999;

constexpr const char* kPanel = "ui/ui/scoreBack.png";
constexpr const char* kPacket = "item/item_4.png";
constexpr const char* kPause = "ui/ui/pause.png";
constexpr const char* kOffer = "ui/ui/messageImg.png";

// A button of a picture of the sheet; one without a picture when the sheet lacks it.
ld::RefPtr<ld::Button> pictureButton(const ld::PictureSheet* sheet, const char* file) {
    ld::RefPtr<ld::Button> b = ld::Button::create();
    if (b && sheet) {
        b->loadTextureFrames(sheet->frame(file));
    }
    return b;
}

// The HUD outlives the driver and the runner in the run scene's teardown: its buttons then do
// nothing.
bool runTakesInput() {
    // Without a driver no input is taken. A missing runner does not block it; only one that exists
    // and is dead does.
    const GameLogic* logic = GameLogic::defineGameLogic;
    const LocalPlayer* player = LocalPlayer::defaultLocalPlayer;
    return logic && !logic->isPaused() && !(player && player->isDead());
}

}  // namespace

ld::RefPtr<GameUILayer> GameUILayer::create() {
    ld::RefPtr<GameUILayer> layer(new GameUILayer());
    return layer->init() ? layer : nullptr;
}

ld::Node* GameUILayer::addPanel(float x, float y) {
    // A missing sheet or frame still gives an empty panel of the same size and place, because the
    // labels are positioned from the returned node. The pointer is borrowed: the layer holds the
    // panel as its child.
    ld::RefPtr<ld::SpriteFrame> frame = m_sheet ? m_sheet->frame(kPanel) : nullptr;
    ld::RefPtr<ld::Scale9Sprite> panel =
        frame ? ld::Scale9Sprite::createWithSpriteFrame(frame, {12, 0, 8, 0})
              : ld::Scale9Sprite::create();
    panel->setContentSize({kPanelWidth, kPanelHeight});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(x, y);
    addChild(panel.get());
    return panel.get();
}

bool GameUILayer::init() {
    if (!ld::Layer::init()) {
        return false;
    }
    setName("GameUILayer");
    // The hint texts of the pause action are packed along with the pictures, so that m_pauseHint
    // can draw from the same sheet.
    m_sheet = HudSheet::build({kPanel, kPacket, kPause, kOffer}, {InputAction::Pause}, "HUD sheet");
    // The labels are drawn after every picture of the sheet, which then is one draw.
    m_texts = ld::Node::create();
    if (!m_texts) {
        return false;
    }
    addChild(m_texts.get(), 1);
    ld::Director* director = ld::Director::getInstance();
    const ld::Size visible = director->getVisibleSize();
    const ld::Vec2 origin = director->getVisibleOrigin();

    // The panel is 38 high and anchored at its lower left, so 43 below the top leaves a gap of 5
    // above it.
    ld::Node* distancePanel = addPanel(10, origin.y + visible.height - 43);
    m_distance = ld::Label::createWithSystemFont("", "Arial", 24);
    m_redBag = ld::Label::createWithSystemFont("", "Arial", 24);
    if (!m_distance || !m_redBag) {
        return false;
    }
    m_distance->setAnchorPoint({0, 0.5f});
    // The label is a child of m_texts and not of the panel, so the panel's position has to be
    // added to its offset.
    m_distance->setPosition(distancePanel->getPosition() + ld::Vec2(10, 17));
    m_texts->addChild(m_distance.get());
    chanageGameDistance();

    // The first panel spans x 10 to 210, so this one starts at 215, a gap of 5.
    ld::Node* redBagPanel =
        addPanel(distancePanel->getPositionX() + 205, distancePanel->getPositionY());
    ld::RefPtr<ld::Sprite> packet = HudSheet::sprite(m_sheet.get(), kPacket);
    packet->setAnchorPoint({0, 0.5f});
    packet->setPosition(10, kPanelHeight / 2);
    redBagPanel->addChild(packet.get());
    m_redBag->setAnchorPoint({0, 0.5f});
    m_redBag->setPosition(redBagPanel->getPosition() +
                          ld::Vec2(packet->getContentSize().width + 15, 17));
    m_texts->addChild(m_redBag.get());
    changeGameRedBagCount();
    addChild(TargetPanel::create().get(), 1);

    m_pulseDirection = 1;
    m_pulseValue = 0;

    auto onTouch = [this](ld::Node* sender, ld::TouchPhase phase) { touchEvent(sender, phase); };
    m_offer = pictureButton(m_sheet.get(), kOffer);
    m_pause = pictureButton(m_sheet.get(), kPause);
    m_pauseHint = KeyHint::create(m_sheet);
    if (!m_offer || !m_pause || !m_pauseHint) {
        return false;
    }
    m_offer->setPressedActionEnabled(true);
    m_offer->setTag(kOfferTag);
    m_offer->setName("offer");
    m_offer->setAnchorPoint({0.5f, 0.5f});
    m_offer->setPosition(origin.x + visible.width - 100, origin.y + visible.height - 30);
    m_offer->setVisible(false);
    // Holds until the first pulse step, which sets 1.02. The button is not added to the layer
    // here; startPlayMsgBtnAnim does that.
    m_offer->setScale(0.5f);
    m_offer->addTouchEventListener(onTouch);

    m_pause->setPressedActionEnabled(true);
    m_pause->setTag(kPauseTag);
    m_pause->setName("pause");
    // Taken from the offer button, which must be placed first: 100 - 60 puts the pause button 40
    // from the right edge.
    m_pause->setPosition(m_offer->getPositionX() + 60, m_offer->getPositionY());
    m_pause->addTouchEventListener(onTouch);
    addChild(m_pause.get());
    m_pauseHint->setPosition(m_pause->getPositionX(),
                             m_pause->getPositionY() - m_pause->getContentSize().height / 2 - 1);
    addChild(m_pauseHint.get());

    // Made in advance and held by the layer without being its children; the set methods attach
    // them when needed. If one cannot be made, init fails and create returns null.
    m_sanDanText = TextEffect::create("skill/text_6.png");
    m_daoDanText = TextEffect::create("skill/text_7.png");
    m_magnet = SkillEffect::create(3);
    m_shield = SkillEffect::create(4);
    if (!m_sanDanText || !m_daoDanText || !m_magnet || !m_shield) {
        return false;
    }
    m_sanDanText->setAnchorPoint({0, 0});
    m_daoDanText->setAnchorPoint({0, 0});
    m_magnet->setPosition(origin.x + 5, origin.y + visible.height - 100);
    m_shield->setPosition(origin.x + 5, origin.y + visible.height - 140);
    return true;
}

void GameUILayer::chanageGameDistance() {
    char text[48];
    m_distance->setString(ld::trFormatInto(text, "距离 %d 米", Role::getInstance()->getDistance()));
}

void GameUILayer::changeGameRedBagCount() {
    m_redBag->setString(std::to_string(Role::getInstance()->getRedBag()));
}

void GameUILayer::touchEvent(ld::Node* button, ld::TouchPhase type) {
    // The run's state is checked when the touch ends, not when it began, so a press that outlasts
    // the run does nothing.
    if (type != ld::TouchPhase::Ended || !button || !runTakesInput()) {
        return;
    }
    GameScene* scene = GameScene::defineGameScene;
    switch (button->getTag()) {
        case kPauseTag:
            if (scene) {
                scene->showSystemMessageWin(SystemMessageWin::kPause);
            }
            break;
        case kOfferTag:
            if (scene) {
                scene->showSystemMessageWin(SystemMessageWin::kSupply);
            }
            // The offer is withdrawn once it is used, even if the scene opened no window.
            stepPlayMsgBtnAnim();
            break;
        default:
            break;
    }
}

void GameUILayer::pressPause() {
    // A hidden button (the tutorial's) has no key either.
    if (m_pause->getParent() == this && m_pause->isVisible()) {
        touchEvent(m_pause.get(), ld::TouchPhase::Ended);
    }
}

void GameUILayer::hideUi() {
    m_offer->setVisible(false);
    m_pause->setVisible(false);
    // showKeyHints wants a visible pause button, so a later change of device does not bring the
    // hint back.
    m_pauseHint->setText("");
}

void GameUILayer::startPlayMsgBtnAnim() {
    if (!m_offer->getParent()) {
        // The child count serves as the z order: with the six children init adds, the button gets
        // 6 and is drawn above them.
        addChild(m_offer.get(), static_cast<int>(getChildrenCount()));
    }
    m_offer->setVisible(true);
    // A trigger during a pulse leaves the running one alone.
    if (!isScheduled(kPulseKey)) {
        schedule([this](float dt) { animUpdate(dt); }, kPulseInterval, kPulseKey);
    }
}

void GameUILayer::stepPlayMsgBtnAnim() {
    // The pulse's value and direction are kept, so the next start goes on from where this one
    // stopped.
    unschedule(kPulseKey);
    if (m_offer->getParent()) {
        // Without clean-up: the button comes back at the next trigger.
        m_offer->removeFromParent(false);
    }
    m_offer->setVisible(false);
}

// Swings the scale between 1.00 and 1.20 in steps of 0.02. From 0 it takes ten ticks to reach 20;
// the eleventh gives 22, is cut back to 20 and turns. A full swing is 22 ticks, a little under a
// second.
void GameUILayer::animUpdate(float dt) {
    (void)dt;
    if (m_pulseDirection == 1) {
        m_pulseValue += 2;
        if (m_pulseValue > 20) {
            m_pulseValue = 20;
            m_pulseDirection = 2;
        }
    } else {
        m_pulseValue -= 2;
        if (m_pulseValue < 0) {
            m_pulseValue = 0;
            m_pulseDirection = 1;
        }
    }
    m_offer->setScale(1 + static_cast<float>(m_pulseValue) / 100);
}

// With six children the node gets z 5, one less than an offer button added at that moment would
// get. The lower bound keeps an empty layer at 0.
void GameUILayer::attachBelowTop(ld::Node* node) {
    addChild(node, std::max(0, static_cast<int>(getChildrenCount()) - 1));
}

void GameUILayer::showText(TextEffect* text, float y) {
    if (text->getParent()) {
        return;  // still showing: a second pick-up does not start it again
    }
    // The x worked out below is the text's left edge. With a visible width of 800 and a text 120
    // wide the limit is 680, which wins over 710.
    ld::Director* director = ld::Director::getInstance();
    const float w = director->getVisibleSize().width;
    const ld::Vec2 origin = director->getVisibleOrigin();
    // Kept on the screen: the bullets text is wider than the room right of x 710.
    float x = std::min(origin.x + kTextX, origin.x + w - text->getContentSize().width);
    attachBelowTop(text);
    text->play6(static_cast<int>(x), static_cast<int>(origin.y + y), 1.5f);
}

void GameUILayer::setGetSanDanTextEffect() {
    showText(m_sanDanText.get(), 325);
}

void GameUILayer::setGetDaoDanTextEffect() {
    // 30 above the bullets text, so the two have separate places when both are gained together.
    showText(m_daoDanText.get(), 355);
}

void GameUILayer::setMagnetEffect() {
    // Unlike the texts, an icon already on screen is given its time again, so a second magnet
    // restarts the 5000 ms. This is the display alone; the runner keeps its own magnet time.
    if (!m_magnet->getParent()) {
        attachBelowTop(m_magnet.get());
    }
    m_magnet->setSkillEffect(5000);
}

void GameUILayer::setInvincibleEffect() {
    if (!m_shield->getParent()) {
        attachBelowTop(m_shield.get());
    }
    // The tutorial's shield never runs out.
    m_shield->setSkillEffect(GameLogic::isTutorialRun() ? kTutorialShieldMs : 5000);
}

void GameUILayer::showKeyHints(InputDevice device) {
    std::string_view key = device == InputDevice::Touch
                               ? std::string_view{}
                               : Bindings::getInstance()->keyFor(InputAction::Pause, device);
    // An empty text hides the hint, which covers touch, an action without a key and a hidden pause
    // button alike.
    bool shown = m_pause->isVisible() && !key.empty();
    m_pauseHint->setText(shown ? Bindings::hintText(key) : std::string());
}
