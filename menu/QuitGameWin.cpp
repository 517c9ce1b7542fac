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
    auto yes = ld::Button::create("commonUI/yesBtnUp.png", "commonUI/yesBtnDown.png");
    auto no = ld::Button::create("commonUI/noBtnUp.png", "commonUI/noBtnDown.png");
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
        ld::Button* button;
        int tag;
        const char* name;
        float x;
    } entries[] = {{yes.get(), kTagYes, "yes", kWidth * 0.3f},
                   {no.get(), kTagNo, "no", kWidth * 0.7f}};
    for (const Entry& e : entries) {
        e.button->setTag(e.tag);
        e.button->setName(e.name);
        e.button->setPressedActionEnabled(true);
        e.button->setPosition(e.x, 50);
        e.button->addTouchEventListener(touch);
        addChild(e.button);
    }
    m_yes = yes.get();
    m_no = no.get();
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
