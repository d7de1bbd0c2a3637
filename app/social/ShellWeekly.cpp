// The weekly team-bingo bar in the running game: made on each lobby's team
// board over its weekly area, hidden and shown with the board, refreshed when
// the team's records are in and checked at the end of the lobby's entry
// pass; its rewards go to the economy, the collections and the top bar.
#include "app/profile/CollectionChanges.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "app/StartupShell.h"
#include "app/startup/GameData.h"
#include "app/room/RoomLink.h"
#include "bonus/Weekly.h"
#include "economy/collections/Collections.h"
#include "economy/popups/PopupKit.h"
#include "economy/popups/UnlockAchievement.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "platform/Platform.h"
#include "round/world/BingoWorld.h"
#include "service/Session.h"
#include "social/screens/TeamBoard.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"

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

std::unique_ptr<lobby::LobbyTeamBoard> StartupShell::makeBoardWithWeekly(rt::DisplayObjectContainer& layer) {
    auto weekly = std::make_shared<std::unique_ptr<bonus::Weekly>>();
    social::TeamBoardHooks hooks = teamBoardHooks();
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
                                              weeklyServices());
    if (Platform::isMobile()) (*weekly)->hideBonus();
    if (board->m_friendsok) {
        (*weekly)->updateWeekly();
        (*weekly)->checkWeeklyBonus();
    }
    // The player's own slot shows the week the service counts, told again
    // for each board: the bingos of the rounds since the last one are in it.
    if (svc::Session* session = m_economyModule->economy ? m_economyModule->economy->session() : nullptr)
        session->askOwnWeek();
    return std::make_unique<BoardWithWeekly>(std::move(board), std::move(weekly));
}

bonus::WeeklyServices StartupShell::weeklyServices() {
    bonus::WeeklyServices s;
    s.mobile = Platform::isMobile();
    s.store = &m_bonusModule->bonus->weekly();
    s.element = [] {
        const GameData* data = GameData::i();
        return data && data->data() ? data->data()->root().child("weeklyBonus") : rt::XmlNode();
    };
    s.creditCoins = [this](std::int64_t coins) {
        if (m_economyModule->economy) m_economyModule->economy->coinMirror().addCoins(static_cast<std::int32_t>(coins), "weekly");
        refreshTopBar("Money");
    };
    // The service pays the week's power-ups and tickets: what it says it
    // paid is added (the save then finds it accounted for), nothing when it
    // refused. The request is the week's own, so a claim asked twice pays once,
    // and it names the week: this run's, kept from its start, so a run that
    // goes on past Monday collects the week it earned and the next run the new one.
    const auto weeklyRequest = [this](const std::string& kind) {
        const std::string week = std::to_string(static_cast<std::int64_t>(m_bonusModule->bonus->weekly().currentWeekTime()));
        return gs::Message("collectWeeklyReward").addString("weekly-" + kind + "-" + week).addString(kind).addString(week);
    };
    s.addPowerUpPack = [this, weeklyRequest](std::int64_t) {
        // The week's power-ups are the ids the service drew: those are added,
        // once for the week's request whatever run it is told again in.
        m_bonusModule->bonus->askBonus(weeklyRequest("powerUps"), "powerUps", [this](std::optional<bonus::BonusClaimAnswer> paid) {
            if (!paid || !m_economyModule->economy) return;
            m_economyModule->economy->powerUpInventory().addDrawnPack(paid->request, paid->powerUps, paid->amount);
            refreshTopBar("PowerUps");
        });
    };
    s.addTickets = [this, weeklyRequest](std::int64_t, std::function<void()> saved) {
        m_bonusModule->bonus->askBonus(weeklyRequest("tickets"), "tickets", [this, saved](std::optional<bonus::BonusClaimAnswer> paid) {
            if (!paid || !m_economyModule->economy) {
                if (saved) saved();
                return;
            }
            eco::Tickets& counter = m_economyModule->economy->ticketCounter();
            const std::int64_t tickets = paid->amount;
            counter.addTickets(tickets, [&counter, tickets, saved] {
                counter.log("Weekly", tickets);
                if (saved) saved();
            });
        });
    };
    s.addWeeklyItem = [this, weeklyRequest](std::function<void(std::optional<std::string>)> shown) {
        // The week's item is the service's draw, recorded with it: the item
        // it names is added, once for the week's request, and no other.
        m_bonusModule->bonus->askBonus(weeklyRequest("collections"), "collections",
                                       [this, shown](std::optional<bonus::BonusClaimAnswer> paid) {
            const auto item = paid && m_summary && !paid->item.empty()
                                  ? m_summary->collections().collections().getItemByArchitecture(paid->item)
                                  : nullptr;
            if (paid && !paid->item.empty() && !item)
                fw::Dev::log("weekly: the service's item " + paid->item + " is not in this catalogue");
            if (!item) return shown(std::nullopt);
            eco::Collections& collections = m_summary->collections().collections();
            collections.add(item->key);
            eco::CollectionItemInfo info{item->key, item->name, static_cast<int>(item->room), item->rarity, item->path};
            eco::openPopup<eco::UnlockAchievement>(std::vector<eco::CollectionItemInfo>{info},
                                                   [&collections] { openCollectionCompleteIfDue(&collections); });
            shown(item->name);
        });
    };
    s.refreshTickets = [this] { refreshTopBar("Tickets"); };
    s.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    s.trackTickets = [this](std::int64_t tickets, const std::string&) {
        round::BingoWorld* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr;
        const int room = world ? world->room().roomId : 0;
        const int level = m_economyModule->economy ? m_economyModule->economy->level() : 0;
        track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "weekly"}, {"value", tickets}, {"level", room},
                                {"data", nlohmann::json{{"xp", level}}.dump()}});
    };
    s.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    return s;
}

} // namespace bingo
