#include "app/HelloWorld.h"

#include "app/LoadScene.h"
#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/app/MessageBox.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/SceneChange.h"

ld::RefPtr<ld::Scene> HelloWorld::createScene() {
    return ld::Scene::createWith(create().get());
}

ld::RefPtr<HelloWorld> HelloWorld::create() {
    ld::RefPtr<HelloWorld> layer(new HelloWorld());
    return layer->init() ? layer : nullptr;
}

bool HelloWorld::loadTables() {
    auto tables = ResourceLoader::LoaderRes();
    if (!tables) {
        // Half a set of tables would fail later and less clearly: none at all.
        GameData::clear();
        ld::MessageBox::show("The game cannot start: " + tables.error().text(), "error");
        return false;
    }
    GameData::initModels();
    return true;
}

int HelloWorld::nextSceneCode() {
    return UserData::getFirstGame() ? SceneChange::kRun : SceneChange::kMainMenu;
}

bool HelloWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("HelloWorld");
    Role* profile = Role::getInstance();
    profile->initGameData();
    profile->initBuyData();
    profile->initGameLevel();

    const ld::Size visible = ld::Director::getInstance()->getVisibleSize();
    if (auto back = ld::Sprite::create(kBackground)) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(visible.width / 2, visible.height / 2);
        addChild(back.get());
        m_background.publish(back.get());
    }
    m_tap = ld::Sprite::create(kTapPicture);
    if (!m_tap) {
        m_tap = ld::Sprite::create();
    }
    m_tap->setAnchorPoint({0.5f, 0});
    m_tap->setPosition(visible.width / 2, 20);
    addChild(m_tap.get());
    m_direction = kShrinking;
    m_value = 100;
    schedule([this](float dt) { pulse(dt); }, kPulseInterval, "pulse");

    return loadTables();
}

void HelloWorld::onEnter() {
    Layer::onEnter();
    if (m_touches && m_touches->isRegistered()) {
        return;
    }
    m_touches = ld::EventListenerTouchOneByOne::create();
    m_touches->setSwallowTouches(true);
    m_touches->onTouchBegan = [this](const ld::Touch&) { return onTouchBegan(); };
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_touches.get(), this);
}

bool HelloWorld::onTouchBegan() {
    // A second finger, or a finger after the mouse, must not ask twice.
    if (m_tapped) {
        return false;
    }
    m_tapped = true;
    LoadScene::requestChange(nextSceneCode(), SceneChange::kSplash);
    return true;
}

void HelloWorld::pulse(float /*dt*/) {
    if (m_direction == kShrinking) {
        m_value -= 2;
        if (m_value <= 79) {
            m_value = 80;
            m_direction = kGrowing;
        }
    } else {
        m_value += 2;
        if (m_value > 100) {
            m_value = 100;
            m_direction = kShrinking;
        }
    }
    m_tap->setScale(static_cast<float>(m_value) / 100);
}
