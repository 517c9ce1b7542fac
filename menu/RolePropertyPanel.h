#pragma once

#include "menu/OwnedListeners.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomButton.h"
#include "ui/CustomPanel.h"
#include "ui/MoneyPanel.h"
#include "ui/PressCounter.h"
#include "world/MDAnimation.h"

struct StdRoleLevel;

/// The roles on the menu's board: look at each, choose an owned one for the next runs, buy
/// a locked one, and raise the chosen one's level for red packets or at once through a
/// bundle. The labels show the bonuses of the role on show; the profile keeps those of the
/// role it plays, which is always an owned one.
///
/// Its own children are laid out around its origin, which sits at the board's top left
/// corner of the role area: everything lies to the right of it and below it, the heads on
/// the left.
class RolePropertyPanel : public ld::Sprite {
public:
    static constexpr int kRoleCount = 3;
    static constexpr int kTagUpgrade = 4;
    static constexpr int kTagMaxLevel = 5;
    static constexpr int kTagBuy = 6;
    static constexpr int kBundleMaxLevel = 12;
    static constexpr int kBundleRole2 = 13;
    static constexpr int kBundleRole3 = 14;

    static ld::RefPtr<RolePropertyPanel> create();

    /// Shows role 1, 2 or 3 (role 1 becomes owned, it is free); any other value does nothing.
    void selectRole(int role);
    void selectRoleHandler(int role);
    /// Shows the bonuses of that level of the role on show.
    void changeRoleLevel(int level);
    /// The role's run on the preview, with its trail.
    void createWalkAnimation(int role);
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
    /// A bundle was granted; only the one this panel asked for is finished here.
    void payCallBackHandler(int id);
    /// What is on screen may be stale after a window: a grant there can have given the role
    /// on show or changed its level. With no window open, a bundle asked for and not granted
    /// is forgotten.
    void refresh(bool windowOpen);

    [[nodiscard]] int getShownRole() const { return m_shownRole; }
    [[nodiscard]] int getPendingBundle() const { return m_pendingBundle; }
    [[nodiscard]] ld::Button* getHead(int role) const;
    [[nodiscard]] ld::Sprite* getMarker() const { return m_marker; }
    [[nodiscard]] CustomButton* getBuyButton() const { return m_buy; }
    [[nodiscard]] ld::Button* getUpgradeButton() const { return m_upgrade; }
    [[nodiscard]] ld::Button* getMaxLevelButton() const { return m_maxLevel; }
    /// 0 red packets, 1 sprint, 2 score.
    [[nodiscard]] BitmapNumLabel* getBonusLabel(int i) const { return m_bonus[i]; }
    [[nodiscard]] MoneyPanel* getPriceTag() const { return m_price; }
    [[nodiscard]] ld::Sprite* getPreview() const { return m_preview; }
    /// "Lv.N" of the role on show.
    [[nodiscard]] ld::Label* getLevelLabel() const { return m_level; }
    [[nodiscard]] MDAnimation* getRunEffect() const { return m_effect.get(); }

    void cleanup() override;

private:
    RolePropertyPanel() = default;
    bool initPanel();
    bool buildLayout();
    void upgradeOneLevel();
    void askForBundle(int bundle);
    void showPrice(const StdRoleLevel* row);

    ld::Button* m_heads[kRoleCount] = {};  // children, like every pointer below
    ld::Sprite* m_marker = nullptr;
    CustomButton* m_buy = nullptr;
    ld::Button* m_maxLevel = nullptr;
    ld::Button* m_upgrade = nullptr;
    Panel1* m_namePanel = nullptr;
    Panel1* m_descPanel = nullptr;
    ld::Sprite* m_name = nullptr;
    ld::Sprite* m_desc = nullptr;
    ld::Sprite* m_descCaption = nullptr;
    BitmapNumLabel* m_bonus[3] = {};
    MoneyPanel* m_price = nullptr;
    ld::Sprite* m_preview = nullptr;
    ld::Label* m_level = nullptr;
    ld::RefPtr<MDAnimation> m_effect;
    const StdRoleLevel* m_levelRow = nullptr;  // borrowed from the tables
    int m_shownRole = 0;
    bool m_shownOwned = false;
    int m_shownLevel = 0;
    int m_pendingBundle = 0;  // the bundle asked for and not granted yet
    int m_pendingRole = 0;    // the role it was asked for
    OwnedListeners m_listeners;
    PressCounter m_presses;
};
