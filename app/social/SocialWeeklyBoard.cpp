// The weekly team-bingo bar in the running game: made on each lobby's team
// board over its weekly area, hidden and shown with the board, refreshed when
// the team's records are in and checked at the end of the lobby's entry
// pass; its services, and with them its rewards, are the bonuses'
// (app/bonus/ShellBonusWeekly.cpp), read through the social module's later
// set, and the player's own week is asked of the economy's session room.
#include "app/economy/EconomyModule.h"
#include "app/economy/ShellEconomy.h"
#include "app/social/SocialModule.h"
#include "bonus/Weekly.h"
#include "platform/Platform.h"
#include "service/Session.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

// The board and its weekly bar, which goes first.
class BoardWithWeekly : public social::LobbyBoard {
public:
    BoardWithWeekly(std::shared_ptr<social::TeamBoard> board, std::shared_ptr<std::unique_ptr<bonus::Weekly>> weekly)
        : social::LobbyBoard(std::move(board)), m_weekly(std::move(weekly)) {}
    ~BoardWithWeekly() override { m_weekly->reset(); }

private:
    std::shared_ptr<std::unique_ptr<bonus::Weekly>> m_weekly;
};

} // namespace

std::unique_ptr<lobby::LobbyTeamBoard> SocialModule::makeBoardWithWeekly(rt::DisplayObjectContainer& layer,
                                                                         social::TeamBoardHooks hooks) {
    SocialWeekly* bonuses = m_later.weekly.get();
    if (!bonuses) return nullptr;
    auto weekly = std::make_shared<std::unique_ptr<bonus::Weekly>>();
    hooks.showWeekly = [weekly](bool shown) {
        if (!*weekly) return;
        if (shown) (*weekly)->showBonus();
        else (*weekly)->hideBonus();
    };
    // The team's records are in: the total, then the rewards it reached.
    hooks.updateWeekly = [weekly] {
        if (!*weekly) return;
        (*weekly)->updateWeekly();
        (*weekly)->checkWeeklyBonus();
    };
    auto board = social::TeamBoard::make(layer, std::move(hooks));
    if (!board) return nullptr;
    *weekly = std::make_unique<bonus::Weekly>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(board->weeklyMc()),
                                              bonuses->weeklyServices());
    if (Platform::isMobile()) (*weekly)->hideBonus();
    if (board->m_friendsok) {
        (*weekly)->updateWeekly();
        (*weekly)->checkWeeklyBonus();
    }
    // The player's own slot shows the week the service counts, told again
    // for each board: the bingos of the rounds since the last one are in it.
    if (svc::Session* session = m_economy.economy ? m_economy.economy->session() : nullptr) session->askOwnWeek();
    return std::make_unique<BoardWithWeekly>(std::move(board), std::move(weekly));
}

} // namespace bingo
