#include "ui/WindowTable.h"

#include <iterator>

#include "ui/CustomWindow.h"
#include "ui/SelectLevelWin.h"
#include "ui/StagePropertySelectWin.h"

namespace {

// Each window, once it exists, puts its build in its row (and its header above), for
// example `[]() -> ld::RefPtr<CustomWindow> { return GameRankWin::create(); }`. The rows
// without one open nothing yet; the navigator says so in the log.
const WindowTableRow kWindowTable[] = {
    {1, "GameRankWin", nullptr},       // local ranking
    {2, "GameSetWin", nullptr},        // settings
    {6, "SystemMessageWin", nullptr},  // in-run supply offer
    {7, "SystemMessageWin", nullptr},  // pause with a bundle offer
    {8, "SystemMessageWin", nullptr},  // revive offer
    {15, "StagePropertySelectWin",     // pre-run item selection
     []() -> ld::RefPtr<CustomWindow> { return StagePropertySelectWin::create(); }},
    {16, "LogInAwardWin", nullptr},        // daily login awards
    {17, "TiLiWin", nullptr},              // stamina refill offer
    {18, "QuestWin", nullptr},             // daily quest
    {19, "GetRedPacketWin", nullptr},      // red-packet bundle offer
    {20, "OverbalanceBagWin", nullptr},    // value bundle offer
    {21, "DiversityGiftBagWin", nullptr},  // assorted bundle offer
    {22, "SelectLevelWin",                 // level selection
     []() -> ld::RefPtr<CustomWindow> { return SelectLevelWin::create(); }},
};

}  // namespace

const WindowTableRow* windowTableBegin() {
    return std::begin(kWindowTable);
}

const WindowTableRow* windowTableEnd() {
    return std::end(kWindowTable);
}
