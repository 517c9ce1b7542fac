#include "ui/PayWin.h"

#include "data/PayHandler.h"
#include "ui/CustomButton.h"

PayWin* PayWin::s_granting = nullptr;

ld::RefPtr<PayWin> PayWin::create() {
    ld::RefPtr<PayWin> w(new PayWin());
    return w->init() ? w : nullptr;
}

bool PayWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("PayWin");
    setWinSize(320, 260);
    setTilet(64);
    setOpenEffect(kOpenEffectPop);
    ld::Size s = getContentSize();
    m_dest = WindowParts::addDialogText(this);
    ld::RefPtr<Button4> confirm = Button4::create();
    if (!m_dest || !confirm) {
        return false;
    }
    confirm->setSize(140, 62);
    confirm->setTitleIcon(69, -1);
    confirm->setAnchorPoint({0.5f, 0});
    confirm->setPosition(s.width / 2, 18);
    confirm->setTag(kConfirmTag);
    confirm->setName("buy");
    confirm->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { onBtnEventHandler(sender, phase); });
    addChild(confirm.get(), 4);
    WindowParts::addMenu(this, {{"ui/langBtn/langBtn_6.png",
                                 "ui/langBtn/langBtn_6.png",
                                 {280, 30},
                                 "close",
                                 ld::Node::kInvalidTag,
                                 [this](ld::Node* sender) { closeBtnEvent(sender); }}});
    return true;
}

void PayWin::setData(int bundleId) {
    m_bundleId = bundleId;
    const char* text = "";
    switch (bundleId) {
        case 11:
            text = "一键购买：带上本局的三件道具和双倍红包，马上开始游戏！";
            break;
        case 12:
            text = "一键升级：当前角色直接升到满级100级，外加无限高级子弹！";
            break;
        case 13:
            text = "解锁新角色白富美：三段跳，还能在空中滑翔！";
            break;
        case 14:
            text = "解锁新角色高富帅：四段跳，每局还能复活一次！";
            break;
        default:
            break;
    }
    m_dest->setString(text);
}

void PayWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    if (phase != ld::TouchPhase::Ended || !sender || sender->getTag() != kConfirmTag ||
        !m_answer.first()) {
        return;
    }
    WindowParts::playClick();
    ld::RefPtr<PayWin> keep(this);
    PayWin* outer = s_granting;
    s_granting = this;
    PayHandler::getInstange()->Pay(m_bundleId);
    s_granting = outer;
    dispose();
}

void PayWin::closeBtnEvent(ld::Node* sender) {
    if (!m_answer.first()) {
        return;
    }
    WindowParts::playClick();
    CloseWindow0::closeBtnEvent(sender);
}
