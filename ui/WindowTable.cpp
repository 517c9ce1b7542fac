#include "ui/WindowTable.h"

#include <iterator>

#include "ui/CustomWindow.h"
#include "ui/GameRankWin.h"
#include "ui/GameSetWin.h"
#include "ui/LogInAwardWin.h"
#include "ui/QuestWin.h"

namespace {

template <class W>
ld::RefPtr<CustomWindow> build() {
    return W::create();
}

// Each window, once it exists, puts its build in its row (and its header above), for
// example `build<GameRankWin>`. The rows without one open nothing yet; the navigator says
// so in the log.
const WindowTableRow kWindowTable[] = {
    {1, "GameRankWin", build<GameRankWin>},       // local ranking
    {2, "GameSetWin", build<GameSetWin>},         // settings
    {6, "SystemMessageWin", nullptr},             // in-run supply offer
    {7, "SystemMessageWin", nullptr},             // pause with a bundle offer
    {8, "SystemMessageWin", nullptr},             // revive offer
    {15, "StagePropertySelectWin", nullptr},      // pre-run item selection
    {16, "LogInAwardWin", build<LogInAwardWin>},  // daily login awards
    {17, "TiLiWin", nullptr},                     // stamina refill offer
    {18, "QuestWin", build<QuestWin>},            // daily quest
    {19, "GetRedPacketWin", nullptr},             // red-packet bundle offer
    {20, "OverbalanceBagWin", nullptr},           // value bundle offer
    {21, "DiversityGiftBagWin", nullptr},         // assorted bundle offer
    {22, "SelectLevelWin", nullptr},              // level selection
};

}  // namespace

const WindowTableRow* windowTableBegin() {
    return std::begin(kWindowTable);
}

const WindowTableRow* windowTableEnd() {
    return std::end(kWindowTable);
}
