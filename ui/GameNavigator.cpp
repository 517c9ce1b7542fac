#include "ui/GameNavigator.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "ui/CustomWindow.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowTable.h"

namespace {

const WindowTableRow* findRow(int id) {
    for (const WindowTableRow* row = windowTableBegin(); row != windowTableEnd(); ++row) {
        if (row->id == id) {
            return row;
        }
    }
    return nullptr;
}

std::map<int, GameNavigator::WinFactory>& factories() {
    static std::map<int, GameNavigator::WinFactory> map;
    return map;
}

}  // namespace

bool GameNavigator::isWinId(int id) {
    return findRow(id) != nullptr;
}

const char* GameNavigator::winName(int id) {
    const WindowTableRow* row = findRow(id);
    return row ? row->name : nullptr;
}

bool GameNavigator::setWinFactory(int id, WinFactory factory) {
    if (!isWinId(id)) {
        return false;
    }
    if (factory) {
        factories()[id] = std::move(factory);
    } else {
        factories().erase(id);
    }
    return true;
}

ld::RefPtr<CustomWindow> GameNavigator::createWin(int id) {
    const WindowTableRow* row = findRow(id);
    if (!row) {
        return nullptr;
    }
    // One window per id: a second request (two fingers on one button, a pause over a pause)
    // shows the open one again instead of building a twin that would offer its bundle twice.
    if (CustomWindow* open = openWin(id)) {
        return UIManager::show(open) ? open : nullptr;
    }
    ld::RefPtr<CustomWindow> window;
    if (auto it = factories().find(id); it != factories().end()) {
        window = it->second();
    } else if (row->build) {
        window = row->build();
    } else {
        ld::Log::warning("window " + std::to_string(id) + " (" + row->name +
                         ") is not built yet; nothing opened");
        return nullptr;
    }
    if (window) {
        window->setTag(id);
        window->setWinId(id);
    }
    return window;
}

CustomWindow* GameNavigator::toggleWin(int id, bool flag) {
    (void)flag;
    ld::RefPtr<CustomWindow> window = createWin(id);
    if (!window) {
        return nullptr;
    }
    return UIManager::show(window.get()) ? window.get() : nullptr;
}

CustomWindow* GameNavigator::openWin(int id) {
    if (!UIManager::normalLayer) {
        return nullptr;
    }
    for (const auto& child : UIManager::normalLayer->getChildren()) {
        auto* window = dynamic_cast<CustomWindow*>(child.get());
        if (window && window->getWinId() == id) {
            return window;
        }
    }
    return nullptr;
}

void GameNavigator::closeWin(int id) {
    UIManager::removeNormalWin(id);
}
