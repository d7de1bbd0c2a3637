// The round summary's collection purchases: an item bought for coins gets
// its vault record through the store, and every debit is reported in the
// device platform's form or the web's.
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "service/FBManager.h"

namespace bingo {

void ShellSummary::buyVaultItem(bool medals, std::function<void(bool)> done) {
    // The vault keeps a consumed record of every item bought; it prices its
    // items in coins only, so an item paid with medals (the save's own
    // counter, debited already) has no vault record to make.
    if (medals) return done(true);
    SummaryVaultRecords* store = m_n.store.get();
    if (!store) {
        log("collections: no vault to record the purchase in");
        return done(false);
    }
    store->recordCollectionItem(std::move(done));
}

void ShellSummary::reportDebit(const std::string& report, const std::string& key, std::int64_t price) {
    if (!m_n.root) return;
    round::BingoWorld* world = playWorld();
    const int roomId = world ? world->room().roomId : 0;
    const int level = static_cast<int>(m_n.economy->level());
    const std::string data = nlohmann::json{{"xp", level}}.dump();
    if (m_n.mobile)
        m_n.root->track(report, {{"subtype1", "economy"}, {"subtype2", "collection"}, {"subtype3", key}, {"value", price},
                                 {"level", roomId}, {"data", data}});
    else
        m_n.root->track(report, {{"n", report}, {"s", m_n.login ? m_n.login->playerKey() : std::string()}, {"v", price}, {"l", roomId},
                                 {"st1", "economy"}, {"st2", "collection"}, {"st3", key}, {"data", data}});
}

} // namespace bingo
