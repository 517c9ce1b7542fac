#pragma once

#include "platform/render/Label.h"
#include "platform/widgets/Button.h"
#include "ui/CustomCloseWindow.h"

/// One row of the ranking: the place's medal (or "第四名") and the score.
class RankItemRender : public ld::Node {
public:
    static ld::RefPtr<RankItemRender> create();
    bool init() override;
    /// Place 0 is the best.
    void initData(int place, int score);

    [[nodiscard]] ld::Label* getScoreLabel() const { return m_score; }
    /// The medal sprite of places 0 to 2, or the "第四名" label of place 3.
    [[nodiscard]] ld::Node* getPlaceMarker() const { return m_marker; }

private:
    RankItemRender() = default;

    ld::Label* m_score = nullptr;  // children
    ld::Node* m_marker = nullptr;
};

/// Window 1, the local ranking: the four best scores kept on this device, best first.
class GameRankWin : public CloseWindow0 {
public:
    static constexpr int kWinId = 1;
    static constexpr int kTagClose = 5;
    static constexpr int kRows = 4;

    static ld::RefPtr<GameRankWin> create();
    bool init() override;
    /// The base's opening, then initData.
    void onAddedToStage() override;
    /// Reads the four stored scores into the rows.
    void initData();
    void btnEvent(ld::Node* sender, ld::TouchPhase phase);

    [[nodiscard]] RankItemRender* getRow(int place) const { return m_rows[place]; }

private:
    GameRankWin() = default;

    RankItemRender* m_rows[kRows] = {};  // children
};
