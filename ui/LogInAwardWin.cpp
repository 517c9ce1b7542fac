#include "ui/LogInAwardWin.h"

#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/Role.h"
#include "data/UserLoginAward.h"
#include "platform/core/Log.h"
#include "platform/widgets/Menu.h"
#include "ui/AwardCellCell.h"
#include "ui/GameEvents.h"
#include "ui/WindowButtons.h"

namespace {

constexpr float kCellsY = 140;
constexpr float kCellGap = 4;

}  // namespace

ld::RefPtr<LogInAwardWin> LogInAwardWin::create() {
    ld::RefPtr<LogInAwardWin> w(new LogInAwardWin());
    return w->init() ? w : nullptr;
}

bool LogInAwardWin::init() {
    if (!initFileName("ui/other/other_12.png")) {
        return false;
    }
    setName("LogInAwardWin");
    setOpenEffect(kOpenEffectPop);
    if (ld::RefPtr<ld::Scale9Sprite> band = ld::Scale9Sprite::create(
            "ui/titleBack/titleBack_2.png", {0, 0, 165, 67}, {70, 0, 20, 0})) {
        band->setAnchorPoint({0.5f, 1});
        addChild(band.get());
        m_band = band.get();
    }
    const char* decor[4] = {"ui/other/other_9.png", "ui/other/other_9.png", "ui/other/other_15.png",
                            "ui/other/other_15.png"};
    for (int i = 0; i < 4; ++i) {
        if (ld::RefPtr<ld::Sprite> s = ld::Sprite::create(decor[i])) {
            s->setAnchorPoint({0, 0});
            s->setFlippedX(i % 2 == 1);
            addChild(s.get());
            m_decor[i] = s.get();
        }
    }
    setWinSize(kWidth, kHeight);
    setTilet(21);

    float rowWidth = kDays * AwardCellCell::kWidth + (kDays - 1) * kCellGap;
    float x = (kWidth - rowWidth) / 2;
    for (int i = 0; i < kDays; ++i) {
        ld::RefPtr<AwardCellCell> cell = AwardCellCell::create();
        if (!cell) {
            return false;
        }
        cell->setAnchorPoint({0, 0});
        cell->setPosition(x + static_cast<float>(i) * (AwardCellCell::kWidth + kCellGap), kCellsY);
        addChild(cell.get());
        m_cells[i] = cell.get();
    }

    ld::RefPtr<ld::MenuItemImage> close =
        ld::MenuItemImage::create("ui/langBtn/langBtn_10_Up.png", "ui/langBtn/langBtn_10_Down.png",
                                  [this](ld::Node* sender) { closeBtnEvent(sender); });
    ld::RefPtr<ld::Menu> menu = ld::Menu::create();
    if (!close || !menu) {
        return false;
    }
    close->setName("close");
    close->setPosition(kWidth / 2.0f, 70);
    menu->addChild(close.get());
    menu->setPosition(0, 0);
    addChild(menu.get());
    return true;
}

void LogInAwardWin::updateTitlePos() {
    CustomWindow::updateTitlePos();
    ld::Size s = getContentSize();
    if (m_band) {
        m_band->setPreferredSize({360, 67});
        m_band->setPosition(s.width / 2, s.height - 8);
    }
    // The ornaments flank the title band, one of each pair mirrored.
    const float bandHalf = 180;
    if (m_decor[0]) {
        m_decor[0]->setPosition(s.width / 2 - bandHalf - 70, s.height - 70);
    }
    if (m_decor[1]) {
        m_decor[1]->setPosition(s.width / 2 + bandHalf - 6, s.height - 70);
    }
    if (m_decor[2]) {
        m_decor[2]->setPosition(20, 20);
    }
    if (m_decor[3]) {
        m_decor[3]->setPosition(s.width - 80, 20);
    }
}

void LogInAwardWin::onAddedToStage() {
    CustomWindow::onAddedToStage();
    setData();
}

void LogInAwardWin::setData() {
    UserLoginAwardMgr* mgr = GameData::pUserLoginAwardMgr;
    if (!mgr) {
        ld::Log::error("LogInAwardWin: the login awards are not loaded; the days show locked");
    }
    for (int day = 1; day <= kDays; ++day) {
        m_cells[day - 1]->setData(mgr ? mgr->getUserLoginAwardById(day) : nullptr);
    }
}

AwardCellCell* LogInAwardWin::getCell(int day) const {
    return day >= 1 && day <= kDays ? m_cells[day - 1] : nullptr;
}

void LogInAwardWin::closeBtnEvent(ld::Node* sender) {
    (void)sender;
    ld::RefPtr<ld::Node> keep(this);
    playUiClick();
    dispose();
    if (Role::getInstance()->returnToLevelSelect) {
        postGameEvent(GameEvents::CloseLoginAwardWin);
    }
}
