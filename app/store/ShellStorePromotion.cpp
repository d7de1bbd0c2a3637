// The store promotion: a popup whose coins the service credits once per
// player, after the promotion is posted to the player's feed; the player's
// record keeps that they were had, and the coin counters follow the grant.
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "framework/locale/Locale.h"
#include "lobby/EntryChain.h"
#include "service/FBManager.h"
#include "service/SavePlayerIO.h"
#include "service/Session.h"
#include "store/PromotionScreen.h"

namespace bingo {

void ShellStore::openPromotion(const std::string& text, int coins) {
    store::PromotionScreenHooks h;
    h.socialConnected = m_n.login && m_n.login->fbConneted();
    h.text = [](const std::string& id) -> std::optional<std::string> {
        auto* locale = fw::Locale::i();
        return locale ? locale->getString(id) : std::nullopt;
    };
    // The promotion goes to the player's feed; its answer is only logged,
    // so the grant follows at once.
    h.share = [social = m_n.social](std::function<void()> posted) {
        if (StoreSocialRequests* requests = social.get()) requests->sharePromotion();
        if (posted) posted();
    };
    h.claim = [](std::function<void(std::optional<std::pair<bool, std::int64_t>>)> done) {
        svc::Session* session = svc::Session::instance();
        const bool asked = session && session->ask(gs::Message("claimStorePromotion"), "storePromotionClaimed", "store",
                                                   [done](const gs::Message& answer) {
                                                       done(std::pair{answer.boolAt(1).value_or(false),
                                                                      static_cast<std::int64_t>(answer.intAt(2).value_or(0))});
                                                   });
        if (!asked) done(std::nullopt);
    };
    // Both answer only while the store lives: the popup may close with the stage after it.
    h.markClaimed = m_life.guard([this](std::function<void(bool)> saved) {
        svc::SavePlayerIO* save = m_n.save;
        if (!save || !save->loadedData()) return saved(false);
        save->setAttribute(lobby::entry_attr::kAmazonPromotion, 1);
        save->save(m_life.guard([saved] { saved(true); }),
                   m_life.guard([saved](const std::optional<svc::SaveResult>&) { saved(false); }));
    });
    h.coinsChanged = m_life.guard([this] {
        if (m_n.economy) m_n.economy->coinMirror().update();
        refreshTopBar("Money");
    });
    store::PromotionScreen::show(text, coins, std::move(h));
}

} // namespace bingo
