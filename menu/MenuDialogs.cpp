#include "menu/MenuDialogs.h"

#include "ui/MessageWin1.h"
#include "ui/PayWin.h"
#include "ui/UIManager.h"

namespace {

MenuDialogs::MessageOpener& messageOpener() {
    static MenuDialogs::MessageOpener opener;
    return opener;
}

MenuDialogs::PayOpener& payOpener() {
    static MenuDialogs::PayOpener opener;
    return opener;
}

}  // namespace

void MenuDialogs::setMessageOpener(MessageOpener opener) {
    messageOpener() = std::move(opener);
}

void MenuDialogs::setPayOpener(PayOpener opener) {
    payOpener() = std::move(opener);
}

bool MenuDialogs::showMessage(const std::string& text) {
    if (messageOpener()) {
        return messageOpener()(text);
    }
    ld::RefPtr<MessageWin1> w = MessageWin1::create();
    if (!w) {
        return false;
    }
    w->setData(text);
    return UIManager::showSecond(w.get());
}

bool MenuDialogs::showPayWin(int bundleId) {
    if (payOpener()) {
        return payOpener()(bundleId);
    }
    ld::RefPtr<PayWin> w = PayWin::create();
    if (!w) {
        return false;
    }
    w->setData(bundleId);
    return UIManager::showSecond(w.get());
}
