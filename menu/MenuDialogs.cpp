#include "menu/MenuDialogs.h"

#include "platform/core/Log.h"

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
    ld::Log::warning("MessageWin1 is not built yet; message not shown: " + text);
    return false;
}

bool MenuDialogs::showPayWin(int bundleId) {
    if (payOpener()) {
        return payOpener()(bundleId);
    }
    ld::Log::warning("PayWin is not built yet; bundle " + std::to_string(bundleId) +
                     " not offered");
    return false;
}
