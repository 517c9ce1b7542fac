#include "ui/WindowTable.h"

#include <iterator>

#include "ui/CustomWindow.h"
#include "ui/DiversityGiftBagWin.h"
#include "ui/GameRankWin.h"
#include "ui/GameSetWin.h"
#include "ui/GetRedPacketWin.h"
#include "ui/LogInAwardWin.h"
#include "ui/OverbalanceBagWin.h"
#include "ui/QuestWin.h"
#include "ui/SelectLevelWin.h"
#include "ui/StagePropertySelectWin.h"
#include "ui/SystemMessageWin.h"
#include "ui/TiLiWin.h"

namespace {

template <class W>
ld::RefPtr<CustomWindow> build() {
    return W::create();
}

// Each window, once it exists, puts its build in its row (and its header above), for
// example `build<GameRankWin>`. The rows without one open nothing yet; the navigator says
// so in the log.
const WindowTableRow kWindowTable[] = {
    {GameRankWin::kWinId, "GameRankWin", build<GameRankWin>},  // local ranking
    {GameSetWin::kWinId, "GameSetWin", build<GameSetWin>},     // settings
    {SystemMessageWin::kSupply, "SystemMessageWin",
     build<SystemMessageWin>},  // in-run supply offer
    {SystemMessageWin::kPause, "SystemMessageWin",
     build<SystemMessageWin>},  // pause with a bundle offer
    {SystemMessageWin::kRevive, "SystemMessageWin", build<SystemMessageWin>},  // revive offer
    {StagePropertySelectWin::kWinId, "StagePropertySelectWin",
     build<StagePropertySelectWin>},                                 // pre-run item selection
    {LogInAwardWin::kWinId, "LogInAwardWin", build<LogInAwardWin>},  // daily login awards
    {TiLiWin::kWinId, "TiLiWin", build<TiLiWin>},                    // stamina refill offer
    {QuestWin::kWinId, "QuestWin", build<QuestWin>},                 // daily quest
    {GetRedPacketWin::kWinId, "GetRedPacketWin",
     build<GetRedPacketWin>},  // red-packet bundle offer
    {OverbalanceBagWin::kWinId, "OverbalanceBagWin",
     build<OverbalanceBagWin>},  // value bundle offer
    {DiversityGiftBagWin::kWinId, "DiversityGiftBagWin",
     build<DiversityGiftBagWin>},                                       // assorted bundle offer
    {SelectLevelWin::kWinId, "SelectLevelWin", build<SelectLevelWin>},  // level selection
};

}  // namespace

const WindowTableRow* windowTableBegin() {
    return std::begin(kWindowTable);
}

const WindowTableRow* windowTableEnd() {
    return std::end(kWindowTable);
}
