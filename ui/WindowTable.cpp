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
    {1, "GameRankWin", build<GameRankWin>},                         // local ranking
    {2, "GameSetWin", build<GameSetWin>},                           // settings
    {6, "SystemMessageWin", build<SystemMessageWin>},               // in-run supply offer
    {7, "SystemMessageWin", build<SystemMessageWin>},               // pause with a bundle offer
    {8, "SystemMessageWin", build<SystemMessageWin>},               // revive offer
    {15, "StagePropertySelectWin", build<StagePropertySelectWin>},  // pre-run item selection
    {16, "LogInAwardWin", build<LogInAwardWin>},                    // daily login awards
    {17, "TiLiWin", build<TiLiWin>},                                // stamina refill offer
    {18, "QuestWin", build<QuestWin>},                              // daily quest
    {19, "GetRedPacketWin", build<GetRedPacketWin>},                // red-packet bundle offer
    {20, "OverbalanceBagWin", build<OverbalanceBagWin>},            // value bundle offer
    {21, "DiversityGiftBagWin", build<DiversityGiftBagWin>},        // assorted bundle offer
    {22, "SelectLevelWin", build<SelectLevelWin>},                  // level selection
};

}  // namespace

const WindowTableRow* windowTableBegin() {
    return std::begin(kWindowTable);
}

const WindowTableRow* windowTableEnd() {
    return std::end(kWindowTable);
}
