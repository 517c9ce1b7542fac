#include "ui/GameEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/PayHandler.h"
#include "data/Role.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "support/GameEventRecorder.h"
#include "support/StoreFixture.h"

namespace {

// The profile and the bundle grants post their events below ui/; the table here must hold
// every one they post.
class GameEventsTest : public ld::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        Role::destroyInstance();
    }
    void TearDown() override {
        Role::destroyInstance();
        ld::Director::getInstance()->reset();
        StoreFixture::TearDown();
    }
};

TEST_F(GameEventsTest, EveryEventTheDataLayerPostsIsInTheTable) {
    ld::test::GameEventRecorder recorder;
    std::multiset<std::string> heard;
    for (const char* name : GameEvents::kAll) {
        ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [&heard, name](ld::EventCustom&) { heard.insert(name); },
            GameEvents::kPriorityWindow);
    }
    for (int bundle = 1; bundle <= 15; ++bundle) {
        PayHandler::getInstange()->Pay(bundle);
    }
    ASSERT_FALSE(recorder.posted.empty());
    std::multiset<std::string> posted;
    for (const auto& p : recorder.posted) {
        posted.insert(p.name);
    }
    EXPECT_EQ(heard, posted);
    EXPECT_TRUE(heard.count(GameEvents::SystemGiftBagWinClock));
    EXPECT_TRUE(heard.count(GameEvents::PayCallBackEvent));
    EXPECT_TRUE(heard.count(GameEvents::TiLiFillEvent));
}

}  // namespace
