#include "app/SaveNotice.h"

#include "platform/app/MessageBox.h"
#include "platform/render/Label.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kTextSize = 16;
constexpr float kPadX = 10;
constexpr float kPadY = 3;
}  // namespace

std::string SaveNotice::message(const ld::KeyValueStore& store) {
    std::string text = "Progress is not kept this session: the save " + store.file().string() +
                       " is not written, because " + store.notKept() + ".";
    if (!store.unreadable().empty()) {
        text += " Its values cannot be read either (" + store.unreadable() +
                "), so the game starts from the defaults.";
    }
    return text + " The save is left as it is.";
}

bool SaveNotice::showIfNotKept(const ld::KeyValueStore& store) {
    if (store.isPersistent()) {
        return false;
    }
    ld::MessageBox::show(message(store), "Lantern Dash");
    auto band = ld::LayerColor::create({30, 20, 16, 200}, 0, 0);
    auto label = ld::Label::createWithSystemFont(kBandText, "Arial", kTextSize);
    if (!band || !label) {
        return true;
    }
    label->setTextColor(ld::Color3B{255, 214, 120});
    ld::Size text = label->getContentSize();
    ld::Size screen = ld::Director::getInstance()->getVisibleSize();
    band->setContentSize({text.width + 2 * kPadX, text.height + 2 * kPadY});
    band->setPosition((screen.width - band->getContentSize().width) / 2,
                      screen.height - band->getContentSize().height);
    label->setPosition(band->getContentSize().width / 2, band->getContentSize().height / 2);
    band->addChild(label.get());
    ld::Director::getInstance()->setNotificationNode(band.get());
    return true;
}
