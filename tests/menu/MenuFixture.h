#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "menu/GameMainMenu.h"
#include "menu/MenuDialogs.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/sprite/AnimationCache.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/ShippedContentFixture.h"
#include "ui/CustomCloseWindow.h"
#include "ui/GameNavigator.h"
#include "ui/KeyFocus.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowTable.h"
#include "world/GameResource.h"

namespace ld::test {

/// The main menu on the game's real tables and art, a fresh store and profile, with every
/// window id answered by a plain stand-in window that records its id, and the message and
/// bundle windows recorded. The login days start with nothing to claim today.
class MenuFixture : public ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        {
            auto tables = ResourceLoader::LoaderRes();
            ASSERT_TRUE(tables) << tables.error().text();
        }
        nothingToClaimToday();
        for (const WindowTableRow* row = windowTableBegin(); row != windowTableEnd(); ++row) {
            int id = row->id;
            GameNavigator::setWinFactory(id, [this, id]() -> RefPtr<CustomWindow> {
                opened.push_back(id);
                auto w = CloseWindow0::create();
                w->setWinSize(300, 200);
                return w;
            });
        }
        MenuDialogs::setMessageOpener([this](const std::string& text) {
            messages.push_back(text);
            return true;
        });
        MenuDialogs::setPayOpener([this](int bundle) {
            bundlesAsked.push_back(bundle);
            return true;
        });
        GameResource::getInstance()->LoadGameMainMenuRes();
    }

    void TearDown() override {
        Director::getInstance()->reset();
        for (const WindowTableRow* row = windowTableBegin(); row != windowTableEnd(); ++row) {
            GameNavigator::setWinFactory(row->id, {});
        }
        MenuDialogs::setMessageOpener({});
        MenuDialogs::setPayOpener({});
        ShippedContentFixture::TearDown();
    }

    /// Day 1 claimed today: no login day can open before tomorrow. Rebuilds the managers.
    void nothingToClaimToday() {
        UserData::saveLoginAwardProgress(1, 2);
        UserData::saveLoginAwardDate(1, TimeStamp::todayText());
        GameData::initModels();
    }
    /// The first login day waits to be claimed. Rebuilds the managers.
    void loginDayWaiting() {
        UserData::saveLoginAwardProgress(1, 0);
        UserData::saveLoginAwardDate(1, "");
        GameData::initModels();
    }

    /// Builds the menu scene, runs it and lets one frame pass.
    GameMainMenu* openMenu() {
        auto scene = GameMainMenu::createScene();
        EXPECT_TRUE(scene);
        if (!scene) {
            return nullptr;
        }
        Director::getInstance()->runWithScene(scene.get());
        stepFrames(1);
        return GameMainMenu::current();
    }

    /// A finger down and up on the button's centre, one frame each.
    void press(Node* button) {
        ASSERT_TRUE(button);
        Size s = button->getContentSize();
        Vec2 c = button->convertToWorldSpace({s.width / 2, s.height / 2});
        touchDown(0, c.x, c.y);
        stepFrames(1);
        touchUp(0, c.x, c.y);
        stepFrames(1);
    }
    void press(const std::string& name) {
        Button* b = KeyFocus::findButton(GameMainMenu::current(), name);
        ASSERT_TRUE(b) << "no button " << name << " in reach";
        press(b);
    }
    void pressKey(const std::string& name) {
        key(name, true);
        stepFrames(1);
        key(name, false);
        stepFrames(1);
    }

    /// The windows on screen in the normal layer, by tag.
    static std::vector<int> normalWindows() {
        std::vector<int> tags;
        if (UIManager::normalLayer) {
            for (const auto& c : UIManager::normalLayer->getChildren()) {
                tags.push_back(c->getTag());
            }
        }
        return tags;
    }
    static void closeAllWindows() {
        for (UIBaseLayer* layer : {UIManager::secondLayer, UIManager::normalLayer}) {
            while (layer && layer->getChildrenCount() > 0) {
                layer->removeChild(layer->getChildren().back().get());
            }
        }
    }

    static int64_t refillClock() {
        return TimeStamp::makeLonglong(UserData::getRoleTiLiCountDownLo(),
                                       UserData::getRoleTiLiCountDownHi());
    }
    static void setRefillClock(int64_t millis) {
        UserData::saveRoleTiLiCountDownLo(TimeStamp::loInt(millis));
        UserData::saveRoleTiLiCountDownHi(TimeStamp::hiInt(millis));
    }

    std::vector<int> opened;
    std::vector<std::string> messages;
    std::vector<int> bundlesAsked;
};

}  // namespace ld::test
