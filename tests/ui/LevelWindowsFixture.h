#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"
#include "tests/ui/UiFixture.h"
#include "ui/SceneChange.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace ld::test {

/// A screen with the window layers, the store in the test's save folder, a fresh profile,
/// level and item tables of its own, and the run's loading scene recorded instead of run.
///
/// Level buttons: levels 1-10 and 11-20 at x = 60 + 70 k (k = 0..9), y = 100 on their
/// route, printing their id; level n is worth 10 n red packets, grade (n - 1) % 3 + 1.
/// Items: 1 a magnet for 150, 2 three firecrackers for 300, 3 double red packets for 300.
class LevelWindowsFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        KeyValueStore::closeInstance();
        Role::destroyInstance();
        AudioEngine::install(nullptr);
        for (auto [name, w, h] : std::vector<std::tuple<const char*, int, int>>{
                 {"levelBack/selectLevelBack_1.jpg", 800, 480},
                 {"levelBack/selectLevelBack_2.jpg", 800, 480},
                 {"ui/langBtn/langBtn_5.png", 64, 96},
                 {"ui/langBtn/langBtn_6.png", 48, 48},
                 {"ui/selectLevel/selectLevelBtn_1.png", 45, 43},
                 {"ui/selectLevel/selectLevelBtn_2.png", 45, 43},
                 {"ui/selectLevel/selectLevelBtn_3.png", 45, 43},
                 {"ui/selectLevel/selectLevelBtn_4.png", 45, 43},
                 {"ui/other/other_29.png", 30, 38},
                 {"ui/langImg/00036.png", 51, 27},
                 {"ui/langImg/00061.png", 122, 38},
                 {"commonUI/continueGameUp.png", 130, 52},
                 {"commonUI/continueGameDown.png", 130, 52},
                 {"ui/other/other_5.png", 150, 190},
                 {"ui/other/other_6.png", 64, 64},
                 {"ui/other/other_7.png", 110, 30},
                 {"ui/langImg/00015.png", 130, 40},
                 {"ui/langImg/00016.png", 112, 34},
                 {"ui/langImg/00017.png", 112, 34},
                 {"item/item_2.png", 48, 48},
                 {"item/item_9.png", 48, 48},
             }) {
            addPicture(name, w, h);
        }
        installTables();
        UIManager::initialize(scene);
        SceneChange::replaceScene = [](int newCode, int oldCode) {
            sceneRequests().push_back({newCode, oldCode});
        };
        sceneRequests().clear();
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "GameEvent_SelectLevelComplete", [this](EventCustom&) { ++levelsPicked; });
    }

    void TearDown() override {
        SceneChange::replaceScene = nullptr;
        Director::getInstance()->reset();
        GameData::install<StdLevelProvider>(GameData::pStdLevelProvider, nullptr);
        GameData::install<StdSelectLevelProvider>(GameData::pStdSelectLevelProvider, nullptr);
        GameData::install<StdPropertyProvider>(GameData::pStdPropertyProvider, nullptr);
        Role::destroyInstance();
        KeyValueStore::closeInstance();
        AudioEngine::install(nullptr);
        UiFixture::TearDown();
    }

    static void installTables() {
        StdSelectLevelProvider::Records buttons;
        StdLevelProvider::Records levels;
        for (int id = 1; id <= 20; ++id) {
            auto b = std::make_unique<StdSelectLevel>();
            b->id = id;
            b->x = 60 + 70 * ((id - 1) % 10);
            b->y = 100;
            b->order = id;
            buttons.push_back(std::move(b));
            auto l = std::make_unique<StdLevel>();
            l->id = id;
            l->star = (id - 1) % 3 + 1;
            l->awardCount = 10 * id;
            l->desc = "level " + std::to_string(id) + " text";
            levels.push_back(std::move(l));
        }
        GameData::install(GameData::pStdSelectLevelProvider,
                          std::make_unique<StdSelectLevelProvider>(std::move(buttons)));
        GameData::install(GameData::pStdLevelProvider,
                          std::make_unique<StdLevelProvider>(std::move(levels)));
        setItems({{1, 3, 1, 1, 150, "磁铁"}, {2, 2, 3, 1, 300, "爆竹"}, {3, 9, 1, 1, 300, "双倍"}});
    }

    static void setItems(const std::vector<StdProperty>& rows) {
        StdPropertyProvider::Records items;
        for (const StdProperty& r : rows) {
            items.push_back(std::make_unique<StdProperty>(r));
        }
        GameData::install(GameData::pStdPropertyProvider,
                          std::make_unique<StdPropertyProvider>(std::move(items)));
    }

    static std::vector<std::pair<int, int>>& sceneRequests() {
        static std::vector<std::pair<int, int>> requests;
        return requests;
    }

    // Touches, delivered in the next frame.
    static Vec2 centreOf(const Node* node) {
        Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapAt(Vec2 p) {
        touchDown(0, p.x, p.y);
        touchUp(0, p.x, p.y);
        stepFrames(1);
    }
    void tap(const Node* node) { tapAt(centreOf(node)); }
    // Two fingers on the same spot, down and up in one frame.
    void tapTwice(const Node* node) {
        Vec2 p = centreOf(node);
        touchDown(0, p.x, p.y);
        touchDown(1, p.x, p.y);
        touchUp(0, p.x, p.y);
        touchUp(1, p.x, p.y);
        stepFrames(1);
    }
    void press(const std::string& keyName) {
        key(keyName, true);
        key(keyName, false);
        stepFrames(1);
    }

    static Node* findNamed(Node* root, const std::string& name) {
        if (!root) {
            return nullptr;
        }
        if (root->getName() == name) {
            return root;
        }
        for (const auto& child : root->getChildren()) {
            if (Node* found = findNamed(child.get(), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The top window of a layer, or null.
    template <class W>
    static W* top(UIBaseLayer* layer) {
        if (!layer || layer->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<W*>(layer->getChildren().back().get());
    }
    static Texture* picture(const std::string& name) {
        return TextureCache::getInstance().getTextureForKey(name).get();
    }

    int levelsPicked = 0;
};

}  // namespace ld::test
