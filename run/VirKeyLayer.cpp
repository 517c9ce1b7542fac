#include "run/VirKeyLayer.h"

#include <algorithm>

#include "data/Role.h"
#include "data/UserData.h"
#include "platform/core/Assert.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "run/CombinationKey.h"
#include "run/GameLogic.h"
#include "run/LocalPlayer.h"

namespace {

constexpr const char* kKeyFont = "Arial";
constexpr float kCounterSize = 14;
constexpr const char* kPictures[] = {
    "ui/ui/button1_Down.png", "ui/ui/button1_Up.png", "ui/ui/button2_Down.png",
    "ui/ui/button2_Up.png",   "ui/ui/jumpImg.png",    "ui/ui/attackImg.png",
    "ui/ui/daodanImg.png",    "ui/ui/numBack.png",
};

bool shownWithAncestors(const ld::Node* node) {
    for (const ld::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

ld::RefPtr<VirKeyButton> VirKeyButton::create(const ld::RefPtr<ld::PictureSheet>& sheet,
                                              const char* normal, const char* pressed,
                                              const char* icon, uint32_t bit, float hitWidth) {
    ld::RefPtr<VirKeyButton> b(new VirKeyButton());
    return b->initButton(sheet, normal, pressed, icon, bit, hitWidth) ? b : nullptr;
}

bool VirKeyButton::initButton(const ld::RefPtr<ld::PictureSheet>& sheet, const char* normal,
                              const char* pressed, const char* icon, uint32_t bit, float hitWidth) {
    if (!init()) {
        return false;
    }
    m_sheet = sheet;
    m_bit = bit;
    m_hitWidth = hitWidth;
    setAnchorPoint({0, 0});
    m_normal = HudSheet::sprite(sheet.get(), normal);
    m_normal->setAnchorPoint({0, 0});
    addChild(m_normal.get());
    m_pressed = HudSheet::sprite(sheet.get(), pressed);
    m_pressed->setAnchorPoint({0, 0});
    m_pressed->setVisible(false);
    addChild(m_pressed.get());
    ld::Size size = getPictureSize();
    setContentSize(size);
    ld::RefPtr<ld::Sprite> mark = HudSheet::sprite(sheet.get(), icon);
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(size.width / 2, size.height / 2);
    addChild(mark.get());

    // Just below the button.
    m_hint = KeyHint::create(sheet);
    if (!m_hint) {
        return false;
    }
    m_hint->setPosition(size.width / 2, -1);
    addChild(m_hint.get());
    return true;
}

ld::Size VirKeyButton::getPictureSize() const {
    return m_normal->getContentSize();
}

void VirKeyButton::addCounter(ld::Node* texts) {
    ld::Size size = getPictureSize();
    m_badge = HudSheet::sprite(m_sheet.get(), "ui/ui/numBack.png");
    m_badge->setAnchorPoint({0.5f, 0});
    m_badge->setPosition(size.width / 2, size.height);
    addChild(m_badge.get());
    m_counter = ld::Label::createWithSystemFont("", kKeyFont, kCounterSize);
    if (!m_counter) {
        return;
    }
    m_counter->setAnchorPoint({0.5f, 0.5f});
    texts->addChild(m_counter.get());
    placeCounter();
}

void VirKeyButton::placeCounter() {
    if (!m_counter || !m_badge) {
        return;
    }
    ld::Size b = m_badge->getContentSize();
    ld::Vec2 badge = m_badge->getPosition();
    m_counter->setPosition(getPosition() + ld::Vec2(badge.x, badge.y + b.height / 2));
    m_counter->setVisible(isVisible());
}

ld::Rect VirKeyButton::hitRect() const {
    ld::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return {at.x, at.y, m_hitWidth, VirKeyLayer::kButtonHitHeight};
}

ld::Rect VirKeyButton::getTouchArea() const {
    return VirKeyLayer::takesInput() ? hitRect() : ld::Rect{};
}

void VirKeyButton::showPressed(bool pressed) {
    m_pressed->setVisible(pressed);
    m_normal->setVisible(!pressed);
}

ld::RefPtr<VirKeyLayer> VirKeyLayer::create() {
    ld::RefPtr<VirKeyLayer> layer(new VirKeyLayer());
    return layer->init() ? layer : nullptr;
}

bool VirKeyLayer::init() {
    if (!ld::Layer::init()) {
        return false;
    }
    setName("VirKeyLayer");
    m_sheet = HudSheet::build(std::vector<std::string>(std::begin(kPictures), std::end(kPictures)),
                              {InputAction::Jump, InputAction::Attack, InputAction::Firecracker},
                              "controls sheet");
    m_jump = VirKeyButton::create(m_sheet, "ui/ui/button1_Down.png", "ui/ui/button1_Up.png",
                                  "ui/ui/jumpImg.png", kKeyJump, 110);
    m_attack = VirKeyButton::create(m_sheet, "ui/ui/button1_Down.png", "ui/ui/button1_Up.png",
                                    "ui/ui/attackImg.png", kKeyAttack, 110);
    m_daoDan = VirKeyButton::create(m_sheet, "ui/ui/button2_Down.png", "ui/ui/button2_Up.png",
                                    "ui/ui/daodanImg.png", kKeyDaoDan, 66);
    m_texts = ld::Node::create();
    if (!m_jump || !m_attack || !m_daoDan || !m_texts) {
        return false;
    }
    m_jump->setName("jump");
    m_attack->setName("attack");
    m_daoDan->setName("firecracker");
    for (VirKeyButton* b : {m_jump.get(), m_attack.get(), m_daoDan.get()}) {
        addChild(b);
    }
    // The counters are drawn after every picture of the sheet, which then is one draw.
    addChild(m_texts.get(), 1);
    m_attack->addCounter(m_texts.get());
    m_daoDan->addCounter(m_texts.get());
    chanageBulletNum();
    chanageDaoDanBulletNum();
    setKeyLeftRight();
    return true;
}

void VirKeyLayer::onEnter() {
    ld::Layer::onEnter();
    if (m_listener && m_listener->isRegistered()) {
        return;
    }
    m_listener = ld::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    // Every touch that reaches the controls is theirs, on a button or not.
    m_listener->onTouchBegan = [this](const ld::Touch& t) {
        touchBegan(t);
        return true;
    };
    m_listener->onTouchEnded = [this](const ld::Touch& t) { touchEnded(t); };
    m_listener->onTouchCancelled = [this](const ld::Touch& t) { touchEnded(t); };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener.get(), this);
}

bool VirKeyLayer::takesInput() {
    const GameLogic* logic = GameLogic::defineGameLogic;
    const LocalPlayer* player = LocalPlayer::defaultLocalPlayer;
    return logic && !logic->isPaused() && player && !player->isDead();
}

void VirKeyLayer::chanageBulletNum() {
    if (UserData::getIsInfiniteBullet()) {
        setSupplyBullet();
        return;
    }
    if (ld::Label* counter = m_attack->getCounter()) {
        counter->setString(std::to_string(Role::getInstance()->getBullet()));
    }
}

void VirKeyLayer::chanageDaoDanBulletNum() {
    if (ld::Label* counter = m_daoDan->getCounter()) {
        counter->setString(std::to_string(Role::getInstance()->getDaoDan()));
    }
}

void VirKeyLayer::setSupplyBullet() {
    if (ld::Label* counter = m_attack->getCounter()) {
        counter->setString("MAX");
    }
}

void VirKeyLayer::setKeyLeftRight() {
    const float w = ld::Director::getInstance()->getVisibleSize().width;
    const ld::Vec2 origin = ld::Director::getInstance()->getVisibleOrigin();
    const bool jumpOnTheRight = UserData::getControl();
    // Raised so that the key hints hanging below the buttons stay on screen.
    const float y = origin.y + kBottomMargin;
    ld::Vec2 jump{origin.x + (jumpOnTheRight ? w - 130 : 20), y};
    ld::Vec2 attack{origin.x + (jumpOnTheRight ? 20 : w - 130), y};
    // The left corner is only as wide as one button before the runner's column begins, so
    // the firecracker always goes beside the right-hand button, low, under the enemies' lane.
    ld::Vec2 daoDan{origin.x + w - 210, y};
    m_jump->setPosition(jump);
    m_attack->setPosition(attack);
    m_daoDan->setPosition(daoDan);
    m_attack->placeCounter();
    m_daoDan->placeCounter();
}

void VirKeyLayer::setJumpBtnVisible(bool on) {
    m_jump->setVisible(on);
}

void VirKeyLayer::setAttack1BtnVisible(bool on) {
    m_attack->setVisible(on);
    m_attack->placeCounter();
}

void VirKeyLayer::setAttack2BtnVisible(bool on) {
    m_daoDan->setVisible(on);
    m_daoDan->placeCounter();
}

VirKeyButton* VirKeyLayer::buttonFor(InputAction action) const {
    switch (action) {
        case InputAction::Jump:
            return m_jump.get();
        case InputAction::Attack:
            return m_attack.get();
        case InputAction::Firecracker:
            return m_daoDan.get();
        default:
            return nullptr;
    }
}

void VirKeyLayer::press(VirKeyButton* button) {
    button->showPressed(true);
    // The controls live inside a run scene, which makes the key state and the runner first.
    LD_ASSERT(CombinationKey::DefaultCombinationKey && LocalPlayer::defaultLocalPlayer);
    CombinationKey::DefaultCombinationKey->keyPressed(button->getBit());
    LocalPlayer::defaultLocalPlayer->hold(false);
}

void VirKeyLayer::letGo(VirKeyButton* button) {
    if (button->isPressed()) {
        return;  // another finger or key still holds it
    }
    button->showPressed(false);
    LD_ASSERT(CombinationKey::DefaultCombinationKey);
    CombinationKey::DefaultCombinationKey->keyRelease(button->getBit());
}

void VirKeyLayer::touchBegan(const ld::Touch& touch) {
    if (!takesInput()) {
        return;
    }
    // One finger may press two buttons whose strips overlap.
    for (VirKeyButton* b : {m_jump.get(), m_attack.get(), m_daoDan.get()}) {
        if (shownWithAncestors(b) && b->hitRect().containsPoint(touch.getLocation())) {
            b->m_touches.push_back(touch.getId());
            press(b);
        }
    }
}

void VirKeyLayer::touchEnded(const ld::Touch& touch) {
    // Wherever the finger comes up, and even while the run is held, the button it pressed
    // lets go: a button left down would act by itself on resume.
    for (VirKeyButton* b : {m_jump.get(), m_attack.get(), m_daoDan.get()}) {
        auto it = std::find(b->m_touches.begin(), b->m_touches.end(), touch.getId());
        if (it != b->m_touches.end()) {
            b->m_touches.erase(it);
            letGo(b);
        }
    }
}

void VirKeyLayer::keyDown(std::string_view key, InputAction action) {
    VirKeyButton* b = buttonFor(action);
    if (!b || !takesInput() || !shownWithAncestors(b)) {
        return;
    }
    if (std::find(b->m_keys.begin(), b->m_keys.end(), key) != b->m_keys.end()) {
        return;
    }
    b->m_keys.emplace_back(key);
    press(b);
}

void VirKeyLayer::keyUp(std::string_view key) {
    for (VirKeyButton* b : {m_jump.get(), m_attack.get(), m_daoDan.get()}) {
        auto it = std::find(b->m_keys.begin(), b->m_keys.end(), key);
        if (it != b->m_keys.end()) {
            b->m_keys.erase(it);
            letGo(b);
        }
    }
}

void VirKeyLayer::releaseAll() {
    for (VirKeyButton* b : {m_jump.get(), m_attack.get(), m_daoDan.get()}) {
        bool held = b->isPressed();
        b->m_touches.clear();
        b->m_keys.clear();
        if (held) {
            letGo(b);
        }
    }
}

void VirKeyLayer::showKeyHints(InputDevice device) {
    const Bindings* bindings = Bindings::getInstance();
    const std::pair<VirKeyButton*, InputAction> controls[] = {
        {m_jump.get(), InputAction::Jump},
        {m_attack.get(), InputAction::Attack},
        {m_daoDan.get(), InputAction::Firecracker}};
    for (const auto& [button, action] : controls) {
        std::string_view key =
            device == InputDevice::Touch ? std::string_view{} : bindings->keyFor(action, device);
        button->getHint()->setText(key.empty() ? std::string() : Bindings::hintText(key));
    }
}
