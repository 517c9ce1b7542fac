#include "ui/GameRankWin.h"

#include <string>

#include "data/UserData.h"
#include "platform/render/Sprite.h"
#include "ui/CustomButton.h"
#include "ui/CustomPanel.h"
#include "ui/ImagePath.h"
#include "ui/WindowButtons.h"

namespace {

constexpr int kRankWidth = 320;
constexpr int kRankHeight = 400;
constexpr float kRowWidth = 295;
constexpr float kRowHeight = 60;
constexpr float kRowY[GameRankWin::kRows] = {342, 282, 222, 162};
constexpr ld::Color3B kBlue{66, 151, 238};

}  // namespace

ld::RefPtr<RankItemRender> RankItemRender::create() {
    ld::RefPtr<RankItemRender> row(new RankItemRender());
    return row->init() ? row : nullptr;
}

bool RankItemRender::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize({kRowWidth, kRowHeight});
    if (ld::RefPtr<Panel4> back = Panel4::create()) {
        back->setAnchorPoint({0, 0});
        back->setSize(static_cast<int>(kRowWidth), 55);
        back->move(0, 0);
        addChild(back.get());
    }
    ld::RefPtr<ld::Label> score = ld::Label::createWithSystemFont("0", "Arial", 26);
    if (!score) {
        return false;
    }
    score->setColor(kBlue);
    score->setAnchorPoint({1, 0.5f});
    score->setPosition(250, kRowHeight / 2);
    addChild(score.get(), 1);
    m_score = score.get();
    return true;
}

void RankItemRender::initData(int place, int score) {
    if (m_marker) {
        m_marker->removeFromParent();
        m_marker = nullptr;
    }
    ld::RefPtr<ld::Node> marker;
    if (place >= 0 && place <= 2) {
        marker = ld::Sprite::create(formatPath("ui/otherIcon/otherIcon_%d.png", place + 1));
    } else {
        ld::RefPtr<ld::Label> fourth = ld::Label::createWithSystemFont("第四名", "Arial", 24);
        if (fourth) {
            fourth->setColor(kBlue);
        }
        marker = fourth;
    }
    if (marker) {
        marker->setAnchorPoint({0, 0.5f});
        marker->setPosition(5, kRowHeight / 2);
        addChild(marker.get(), 1);
        m_marker = marker.get();
    }
    m_score->setString(std::to_string(score));
}

ld::RefPtr<GameRankWin> GameRankWin::create() {
    ld::RefPtr<GameRankWin> w(new GameRankWin());
    return w->init() ? w : nullptr;
}

bool GameRankWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("GameRankWin");
    setWinSize(kRankWidth, kRankHeight);
    setTilet(47);
    setOpenEffect(kOpenEffectPop);
    for (int i = 0; i < kRows; ++i) {
        ld::RefPtr<RankItemRender> row = RankItemRender::create();
        if (!row) {
            return false;
        }
        row->setAnchorPoint({0.5f, 1});
        row->setPosition(kRankWidth / 2.0f, kRowY[i]);
        addChild(row.get());
        m_rows[i] = row.get();
    }
    ld::RefPtr<Button0> close = Button0::create();
    if (!close) {
        return false;
    }
    setUpTextButton(*close, 155, 76, 25, kTagClose, "close",
                    [this](ld::Node* sender, ld::TouchPhase phase) { btnEvent(sender, phase); });
    close->setPosition((kRankWidth - 155) / 2.0f, 16);
    addChild(close.get());
    return true;
}

void GameRankWin::onAddedToStage() {
    CloseWindow0::onAddedToStage();
    initData();
}

void GameRankWin::initData() {
    int scores[kRows];
    UserData::getRankListData(scores);
    for (int i = 0; i < kRows; ++i) {
        m_rows[i]->initData(i, scores[i]);
    }
}

void GameRankWin::btnEvent(ld::Node* sender, ld::TouchPhase phase) {
    (void)phase;
    // Closes on the first touch phase it hears, the press included.
    if (sender && sender->getTag() == kTagClose && getParent()) {
        playUiClick();
        dispose();
    }
}
