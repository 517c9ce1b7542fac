#include "menu/QuitGameWin.h"

#include "platform/render/Label.h"
#include "platform/scene/Director.h"
#include "world/GameSounds.h"

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 210;
constexpr int kTitleNotice = 64;
}  // namespace

ld::RefPtr<QuitGameWin> QuitGameWin::create() {
    ld::RefPtr<QuitGameWin> w(new QuitGameWin());
    return w->init() ? w : nullptr;
}

bool QuitGameWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    auto text = ld::Label::createWithSystemFont("确定要退出游戏吗？", "Arial", 24);
    // The plain faces with words of their own: the offer windows' yes and no pictures say
    // "accept" and "give up".
    ld::RefPtr<CustomButton> yes = Button0::create();
    ld::RefPtr<CustomButton> no = Button3::create();
    if (!text || !yes || !no) {
        return false;
    }
    setName("QuitGameWin");
    setOpenEffect(kOpenEffectPop);
    setWinSize(kWidth, kHeight);
    setTilet(kTitleNotice);
    text->setColor({90, 40, 10});
    text->setPosition(kWidth / 2.0f, 112);
    addChild(text.get());
    auto touch = [this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); };
    struct Entry {
        CustomButton* button;
        int tag;
        const char* name;
        const char* words;
        float x;
    } entries[] = {{yes.get(), kTagYes, "yes", "退出", kWidth * 0.3f},
                   {no.get(), kTagNo, "no", "取消", kWidth * 0.7f}};
    for (const Entry& e : entries) {
        auto words = ld::Label::createWithSystemFont(e.words, "Arial", 24);
        if (!words) {
            return false;
        }
        e.button->setSize(120, 56);
        e.button->setTag(e.tag);
        e.button->getButton()->setName(e.name);
        e.button->setPosition(e.x - 60, 22);
        e.button->addTouchEventListener(touch);
        words->setPosition(60, 28);
        e.button->addChild(words.get());
        addChild(e.button);
    }
    // One Enter must never quit.
    setFocusStart("no");
    return true;
}

void QuitGameWin::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (phase != ld::TouchPhase::Ended) {
        return;
    }
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
    if (sender->getTag() == kTagYes) {
        ld::Director::getInstance()->end();
    } else {
        closeBtnEvent(sender);
    }
}
