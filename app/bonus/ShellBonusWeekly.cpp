// The weekly team-bingo bar's services, the bonuses' own: the week's store,
// the rewards the service pays for it, credited to the economy, the
// collections and the top bar, and the ticket credit's tracking.
#include "app/bonus/ShellBonus.h"

#include "app/economy/ShellEconomy.h"
#include "app/profile/CollectionChanges.h"
#include "app/startup/GameData.h"
#include "bonus/Weekly.h"
#include "economy/collections/Collections.h"
#include "economy/popups/PopupKit.h"
#include "economy/popups/UnlockAchievement.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "platform/Platform.h"
#include "round/world/BingoWorld.h"

namespace bingo {

bonus::WeeklyServices ShellBonus::weeklyServices() {
    bonus::WeeklyServices s;
    s.mobile = Platform::isMobile();
    s.store = &weekly();
    s.element = [] {
        const GameData* data = GameData::i();
        return data && data->data() ? data->data()->root().child("weeklyBonus") : rt::XmlNode();
    };
    const auto refresh = refresher();
    s.creditCoins = [this, refresh](std::int64_t coins) {
        if (m_n.economy) m_n.economy->coinMirror().addCoins(static_cast<std::int32_t>(coins), "weekly");
        refresh("Money");
    };
    // The service pays the week's power-ups and tickets: what it says it
    // paid is added (the save then finds it accounted for), nothing when it
    // refused. The request is the week's own, so a claim asked twice pays once,
    // and it names the week: this run's, kept from its start, so a run that
    // goes on past Monday collects the week it earned and the next run the new one.
    const auto weeklyRequest = [this](const std::string& kind) {
        const std::string week = std::to_string(static_cast<std::int64_t>(weekly().currentWeekTime()));
        return gs::Message("collectWeeklyReward").addString("weekly-" + kind + "-" + week).addString(kind).addString(week);
    };
    s.addPowerUpPack = [this, weeklyRequest, refresh](std::int64_t) {
        // The week's power-ups are the ids the service drew: those are added,
        // once for the week's request whatever run it is told again in.
        askBonus(weeklyRequest("powerUps"), "powerUps", [this, refresh](std::optional<bonus::BonusClaimAnswer> paid) {
            if (!paid || !m_n.economy) return;
            m_n.economy->powerUpInventory().addDrawnPack(paid->request, paid->powerUps, paid->amount);
            refresh("PowerUps");
        });
    };
    s.addTickets = [this, weeklyRequest](std::int64_t, std::function<void()> saved) {
        askBonus(weeklyRequest("tickets"), "tickets", [this, saved](std::optional<bonus::BonusClaimAnswer> paid) {
            if (!paid || !m_n.economy) {
                if (saved) saved();
                return;
            }
            eco::Tickets& counter = m_n.economy->ticketCounter();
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
        askBonus(weeklyRequest("collections"), "collections", [this, shown](std::optional<bonus::BonusClaimAnswer> paid) {
            eco::Collections* collections = summaryCollections();
            const auto item = paid && collections && !paid->item.empty()
                                  ? collections->getItemByArchitecture(paid->item)
                                  : nullptr;
            if (paid && !paid->item.empty() && !item)
                fw::Dev::log("weekly: the service's item " + paid->item + " is not in this catalogue");
            if (!item) return shown(std::nullopt);
            collections->add(item->key);
            eco::CollectionItemInfo info{item->key, item->name, static_cast<int>(item->room), item->rarity, item->path};
            eco::openPopup<eco::UnlockAchievement>(std::vector<eco::CollectionItemInfo>{info},
                                                   [collections] { openCollectionCompleteIfDue(collections); });
            shown(item->name);
        });
    };
    s.refreshTickets = [refresh] { refresh("Tickets"); };
    s.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    s.trackTickets = [this](std::int64_t tickets, const std::string&) {
        round::BingoWorld* world = m_n.room.get() ? m_n.room.get()->world() : nullptr;
        const int room = world ? world->room().roomId : 0;
        const int level = m_n.economy ? m_n.economy->level() : 0;
        if (m_n.root)
            m_n.root->track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "weekly"}, {"value", tickets},
                                              {"level", room}, {"data", nlohmann::json{{"xp", level}}.dump()}});
    };
    s.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    return s;
}

} // namespace bingo
