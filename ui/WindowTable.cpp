#include "ui/WindowTable.h"

#include <iterator>

#include "ui/CustomWindow.h"

namespace {

// Each window, once it exists, puts its create function in its row (and its header above).
// The rows without one open nothing yet; the navigator says so in the log.
const WindowTableRow kWindowTable[] = {
    {1, "GameRankWin", nullptr},
    {2, "GameSetWin", nullptr},
    {6, "SystemMessageWin", nullptr},
    {7, "SystemMessageWin", nullptr},
    {8, "SystemMessageWin", nullptr},
    {15, "StagePropertySelectWin", nullptr},
    {16, "LogInAwardWin", nullptr},
    {17, "TiLiWin", nullptr},
    {18, "QuestWin", nullptr},
    {19, "GetRedPacketWin", nullptr},
    {20, "OverbalanceBagWin", nullptr},
    {21, "DiversityGiftBagWin", nullptr},
    {22, "SelectLevelWin", nullptr},
};

}  // namespace

const WindowTableRow* windowTableBegin() {
    return std::begin(kWindowTable);
}

const WindowTableRow* windowTableEnd() {
    return std::end(kWindowTable);
}
