#include "menu/RolePropertyPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/StdRecords.h"
#include "data/UserData.h"
#include "menu/MenuDialogs.h"
#include "platform/action/Composite.h"
#include "platform/core/Log.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "world/GameSounds.h"

namespace {

struct RoleArt {
    const char* head;
    const char* name;
    const char* desc;
    const char* voice;
};

const RoleArt kArt[RolePropertyPanel::kRoleCount] = {
    {"ui/head/00001.png", "ui/langImg/00000.png", "ui/langImg/00062.png", "sounds/2/01001.mp3"},
    {"ui/head/00002.png", "ui/langImg/00001.png", "ui/langImg/00063.png", "sounds/2/01003.mp3"},
    {"ui/head/00003.png", "ui/langImg/00002.png", "ui/langImg/00054.png", "sounds/2/01002.mp3"},
};

const char* const kBonusCaptions[3] = {"ui/langImg/00010.png", "ui/langImg/00011.png",
                                       "ui/langImg/00012.png"};

constexpr float kRunFrameDelay = 1.0f / 24;
constexpr int kRunFrames = 10;

bool isRole(int role) {
    return role >= 1 && role <= RolePropertyPanel::kRoleCount;
}

std::string numbered(const char* pattern, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::string percent(int value) {
    return "+" + std::to_string(value) + "%";
}

const StdRoleLevel* levelRow(int level) {
    return GameData::pStdRoleLevelProvider
               ? GameData::pStdRoleLevelProvider->getStdRoleLevelById(level)
               : nullptr;
}

// The head column, the two panels and bonus rows of the right, the preview and its buttons.
constexpr float kHeadX = -50;
constexpr float kHeadY[RolePropertyPanel::kRoleCount] = {-40, -115, -190};
constexpr float kRightX = 240;
// The skill's words: at 60, or farther right to stand 8 px clear of a longer caption; 8 px
// clear of the panel's end.
constexpr float kSkillX = 60;
constexpr float kCaptionGap = 8;
constexpr float kButtonY = -210;

}  // namespace

ld::RefPtr<RolePropertyPanel> RolePropertyPanel::create() {
    ld::RefPtr<RolePropertyPanel> panel(new RolePropertyPanel());
    return panel->initPanel() ? panel : nullptr;
}

bool RolePropertyPanel::initPanel() {
    if (!init() || !buildLayout()) {
        return false;
    }
    setName("RolePropertyPanel");
    for (int r = 1; r <= kRoleCount; ++r) {
        createWalkAnimation(r);
    }
    int stored = UserData::getSelectRoleId();
    if (!isRole(stored)) {
        ld::Log::warning("the save's selected role " + std::to_string(stored) +
                         " is no role; showing role 1");
        stored = 1;
    }
    selectRole(stored);
    m_listeners.add(GameEvents::PayCallBackEvent, GameEvents::kPriorityWindow,
                    [this](GameEventData* data) {
                        if (data) {
                            payCallBackHandler(data->id);
                        }
                    });
    return true;
}

bool RolePropertyPanel::buildLayout() {
    auto touch = [this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); };
    for (float x : {30.f, 195.f}) {
        // Pictures that only decorate may be missing (the loader names them); buttons may not.
        auto cloud = ld::Sprite::create("ui/other/other_28.png");
        if (!cloud) {
            continue;
        }
        cloud->setPosition(x, -172);
        cloud->setFlippedX(x > 100);
        addChild(cloud.get());
    }
    for (int r = 1; r <= kRoleCount; ++r) {
        auto head = ld::Button::create(kArt[r - 1].head);
        if (!head) {
            return false;
        }
        head->setTag(r);
        head->setName(numbered("role_%d", r));
        head->setPosition(kHeadX, kHeadY[r - 1]);
        head->addTouchEventListener(touch);
        addChild(head.get());
        m_heads[r - 1] = head.get();
    }
    auto marker = ld::Sprite::create("ui/head/headSelect.png");
    auto namePanel = Panel1::create();
    auto descPanel = Panel1::create();
    auto descCaption = ld::Sprite::create("ui/langImg/00009.png");
    auto preview = ld::Sprite::create();
    auto buy = Button6::create();
    auto maxLevel =
        ld::Button::create("ui/langBtn/langBtn_1_Up.png", "ui/langBtn/langBtn_1_Down.png");
    auto upgrade =
        ld::Button::create("ui/langBtn/langBtn_2_Up.png", "ui/langBtn/langBtn_2_Down.png");
    auto price = MoneyPanel::create(1);
    if (!namePanel || !descPanel || !preview || !buy || !maxLevel || !upgrade || !price) {
        return false;
    }
    if (marker) {
        addChild(marker.get());
        m_marker = marker.get();
    }

    namePanel->setAnchorPoint({0, 1});
    namePanel->setSize(185, 60);
    namePanel->setPosition(20, -2);
    addChild(namePanel.get());
    m_namePanel = namePanel.get();
    auto level = ld::Label::createWithSystemFont("", "Arial", 16);
    if (!level) {
        return false;
    }
    level->setAnchorPoint({1, 0.5f});
    level->setColor({150, 40, 20});
    level->setPosition(namePanel->getContentSize().width - 10, 30);
    namePanel->addChild(level.get());
    m_level = level.get();

    descPanel->setAnchorPoint({0, 1});
    descPanel->setSize(192, 62);
    descPanel->setPosition(kRightX, -2);
    if (descCaption) {
        descCaption->setAnchorPoint({0, 0.5f});
        descCaption->setPosition(5, 31);
        descPanel->addChild(descCaption.get());
        m_descCaption = descCaption.get();
    }
    addChild(descPanel.get());
    m_descPanel = descPanel.get();

    for (int i = 0; i < 3; ++i) {
        auto row = Panel3::create();
        auto caption = ld::Sprite::create(kBonusCaptions[i]);
        auto label = BitmapNumLabel::create();
        if (!row || !label) {
            return false;
        }
        row->setAnchorPoint({0, 1});
        row->setSize(192, 34);
        row->setPosition(kRightX, -72 - 38.f * static_cast<float>(i));
        if (caption) {
            caption->setAnchorPoint({0, 0.5f});
            caption->setPosition(12, 17);
            row->addChild(caption.get());
        }
        label->setFontSize(13, 26);
        label->setFontName("green");
        label->setNumber("+100%");
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(104, 17);
        row->addChild(label.get());
        m_bonus[i] = label.get();
        addChild(row.get());
    }

    preview->setAnchorPoint({0.5f, 0});
    preview->setPosition(112, -184);
    addChild(preview.get());
    m_preview = preview.get();

    upgrade->setTag(kTagUpgrade);
    upgrade->setName("role_upgrade");
    upgrade->setPressedActionEnabled(true);
    upgrade->setPosition(58, kButtonY);
    upgrade->addTouchEventListener(touch);
    addChild(upgrade.get());
    m_upgrade = upgrade.get();

    maxLevel->setTag(kTagMaxLevel);
    maxLevel->setName("role_max");
    maxLevel->setPressedActionEnabled(true);
    maxLevel->setPosition(166, kButtonY);
    maxLevel->addTouchEventListener(touch);
    addChild(maxLevel.get());
    m_maxLevel = maxLevel.get();

    buy->setSize(110, 48);
    buy->setTitleIcon(-1, 60);
    buy->setTag(kTagBuy);
    buy->getButton()->setName("role_buy");
    buy->setPosition(112 - 55, kButtonY - 24);
    buy->addTouchEventListener(touch);
    addChild(buy.get());
    m_buy = buy.get();

    // What the next level costs, beside the button that takes it.
    price->setPosition(kRightX + 12, kButtonY - 16);
    price->getPriceLabel()->setColor({150, 40, 20});
    addChild(price.get());
    m_price = price.get();
    return true;
}

ld::Button* RolePropertyPanel::getHead(int role) const {
    return isRole(role) ? m_heads[role - 1] : nullptr;
}

void RolePropertyPanel::selectRole(int role) {
    if (!isRole(role)) {
        return;
    }
    if (role == 1 && !UserData::getRoleId(1)) {
        UserData::saveRoleId(1, true);
    }
    if (m_marker) {
        m_marker->setPosition(m_heads[role - 1]->getPosition());
    }
    selectRoleHandler(role);
}

void RolePropertyPanel::selectRoleHandler(int role) {
    m_shownRole = role;
    const RoleArt& art = kArt[role - 1];
    auto replace = [](ld::Sprite*& slot, ld::Node* panel, const char* file, ld::Vec2 anchor,
                      float x, float room = 0) {
        if (slot) {
            panel->removeChild(slot);
            slot = nullptr;
        }
        if (auto picture = ld::Sprite::create(file)) {
            picture->setAnchorPoint(anchor);
            picture->setFitWidth(room);
            picture->setPosition(x, panel->getContentSize().height / 2);
            panel->addChild(picture.get());
            slot = picture.get();
        }
    };
    // Left of centre: the level stands at the panel's right end.
    replace(m_name, m_namePanel, art.name, {0.5f, 0.5f},
            m_namePanel->getContentSize().width * 0.36f);
    // The skill's words stand clear of the caption and of the panel's end, set smaller where
    // they would not fit.
    const float skillX =
        m_descCaption ? std::max(kSkillX, m_descCaption->getPositionX() +
                                              m_descCaption->getContentSize().width + kCaptionGap)
                      : kSkillX;
    replace(m_desc, m_descPanel, art.desc, {0, 0.5f}, skillX,
            m_descPanel->getContentSize().width - kCaptionGap - skillX);
    m_shownOwned = UserData::getRoleId(role);
    m_buy->setVisible(!m_shownOwned);
    m_upgrade->setVisible(m_shownOwned);
    m_maxLevel->setVisible(m_shownOwned);
    if (m_shownOwned) {
        Role::getInstance()->setRoleId(role);
        UserData::saveSelectRoleId(role);
    }
    createWalkAnimation(role);
    changeRoleLevel(UserData::getRoleLevel(role));
}

void RolePropertyPanel::changeRoleLevel(int level) {
    m_shownLevel = level;
    m_levelRow = levelRow(level);
    m_level->setString("Lv." + std::to_string(level));
    // At the top there is nothing left to take: the buttons look done and take no touch.
    const bool done = level >= UserData::kMaxRoleLevel;
    for (ld::Button* b : {m_upgrade, m_maxLevel}) {
        b->setEnabled(!done);
        for (ld::Node* picture : {b->getRendererNormal(), b->getRendererPressed()}) {
            if (picture) {
                picture->setColor(done ? ld::Color3B{140, 140, 140} : ld::Color3B{});
            }
        }
    }
    const int values[3] = {m_levelRow ? m_levelRow->redBagAdd : 0,
                           m_levelRow ? m_levelRow->sprintTimeAdd : 0,
                           m_levelRow ? m_levelRow->scoreAdd : 0};
    for (int i = 0; i < 3; ++i) {
        m_bonus[i]->setNumber(m_levelRow ? percent(values[i]) : "");
    }
    // Only the role the profile plays lends its bonuses to the run; a locked role on show
    // lends nothing.
    Role::getInstance()->loadRoleBonus();
    showPrice(m_levelRow);
}

void RolePropertyPanel::showPrice(const StdRoleLevel* row) {
    bool shown =
        m_shownOwned && row && m_shownLevel < UserData::kMaxRoleLevel && row->expendType == 1;
    m_price->setVisible(shown);
    if (shown) {
        m_price->setPrice(row->expendCount);
    }
}

void RolePropertyPanel::createWalkAnimation(int role) {
    if (!isRole(role)) {
        return;
    }
    m_preview->stopAllActions();
    // The run is cached under its name, so the three roles' runs are built once.
    ld::RefPtr<ld::Animation> run =
        frameAnimation(numbered("paobu%d", role), kRunFrames, kRunFrameDelay, true);
    if (ld::RefPtr<ld::Animate> animate = animateFrames(m_preview, run)) {
        m_preview->setSpriteFrame(run->getFrames().front());
        m_preview->runAction(ld::RepeatForever::create(animate).get());
    }
    if (m_effect) {
        m_effect->over();
        m_effect = nullptr;
    }
    m_effect = MDAnimation::create(numbered("paobuEffect%d", role), 5, 0.05f, true, 1);
    if (m_effect) {
        if (role == 1) {
            m_effect->move(0, 10);
        } else {
            m_effect->move(-45, 60);
        }
        m_preview->addChild(m_effect.get());
        m_effect->play();
    }
}

void RolePropertyPanel::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (!m_presses.pressed(sender, phase)) {
        return;
    }
    const int tag = sender->getTag();
    if (isRole(tag)) {
        GameSounds::getInstance()->playEffectSound(kArt[tag - 1].voice, false);
        selectRole(tag);
        return;
    }
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
    switch (tag) {
        case kTagUpgrade:
            upgradeOneLevel();
            break;
        case kTagMaxLevel:
            if (Role::getInstance()->getRoleLevel() <= UserData::kMaxRoleLevel - 1) {
                askForBundle(kBundleMaxLevel);
            }
            break;
        case kTagBuy:
            if (m_shownRole == 2) {
                askForBundle(kBundleRole2);
            } else if (m_shownRole == 3) {
                askForBundle(kBundleRole3);
            }
            break;
        default:
            break;
    }
}

void RolePropertyPanel::upgradeOneLevel() {
    Role* profile = Role::getInstance();
    // The button shows only for an owned role on show, which is then the profile's.
    if (!m_shownOwned || profile->getRoleId() != m_shownRole) {
        return;
    }
    const int level = profile->getRoleLevel();
    if (level + 1 > UserData::kMaxRoleLevel) {
        return;
    }
    const StdRoleLevel* row = levelRow(level);
    if (!row) {
        ld::Log::warning("role level " + std::to_string(level) +
                         " has no row in config/rolelevel.plist; no upgrade");
        return;
    }
    if (!profile->economy().canPay(row->expendType, row->expendCount)) {
        GameNavigator::showWin(GetRedPacketWin::kWinId);
        return;
    }
    if (profile->buyRoleLevel(m_shownRole, level + 1, row->expendType, row->expendCount)) {
        selectRole(m_shownRole);
    }
}

void RolePropertyPanel::askForBundle(int bundle) {
    m_pendingBundle = bundle;
    m_pendingRole = m_shownRole;
    if (!MenuDialogs::showPayWin(bundle)) {
        m_pendingBundle = 0;
    }
}

void RolePropertyPanel::payCallBackHandler(int id) {
    if (id == 0 || id != m_pendingBundle) {
        return;
    }
    const int role = m_pendingRole;
    m_pendingBundle = 0;
    m_pendingRole = 0;
    switch (id) {
        case kBundleMaxLevel:
            UserData::saveRoleLevel(role, UserData::kMaxRoleLevel);
            selectRole(role);
            Role::getInstance()->buyItem(1, -1);
            break;
        case kBundleRole2:
        case kBundleRole3: {
            // The bundle names its role, whatever is on show by now.
            const int bought = id == kBundleRole2 ? 2 : 3;
            UserData::saveRoleId(bought, true);
            selectRole(bought);
            break;
        }
        default:
            break;
    }
}

void RolePropertyPanel::refresh(bool windowOpen) {
    if (!windowOpen) {
        m_pendingBundle = 0;
        m_pendingRole = 0;
    }
    if (isRole(m_shownRole) && (UserData::getRoleId(m_shownRole) != m_shownOwned ||
                                UserData::getRoleLevel(m_shownRole) != m_shownLevel)) {
        selectRole(m_shownRole);
    }
}

void RolePropertyPanel::cleanup() {
    m_listeners.removeAll();
    Sprite::cleanup();
}
