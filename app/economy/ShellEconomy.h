#pragma once
// The player's economy in the running game, made once the player's save has
// loaded: the backup journal of unconfirmed changes, the stored counters
// (tickets, experience and levels, power-ups, smileys, bingo medals), the
// coin mirror of the vault and the session room that carries its changes.
// The lobby reads its balances through PlayerCounters; the room's purchase
// panel pays through `wallet`; the guest merges and the save repair reach the
// save through `mergeTarget`, whose coin grants go through the coin mirror.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/economy/SavingFeedbackAdapters.h"
#include "economy/BingoMedal.h"
#include "economy/Coins.h"
#include "economy/EconomyKit.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "lobby/LobbyServices.h"
#include "round/controls/BuyCard.h"
#include "round/engine/Refunds.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Stage.h"
#include "runtime/store/LocalStores.h"
#include "service/PlayerioDataBackUp.h"
#include "service/SaveMergeTarget.h"
#include "service/SavePlayerIO.h"
#include "service/Session.h"
#include "app/campaigns/CampaignNeighbours.h"
#include "app/economy/EconomyNeighbours.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "runtime/core/Wiring.h"

namespace content {
class Rooms;
}
namespace svc {
class FBManager;
}

namespace bingo {

class ShellEconomy final : public lobby::PlayerCounters, public LobbyEconomyReads, public CampaignEconomy {
public:
    explicit ShellEconomy(EconomyNeighbours neighbours);
    ~ShellEconomy() override;
    ShellEconomy(const ShellEconomy&) = delete;
    ShellEconomy& operator=(const ShellEconomy&) = delete;

    // The first phase of the teardown: lets go of the other features and
    // the root's services, so none of its hooks reaches them while the
    // owners go. The loop, the stage, the login, the save and the stores,
    // which outlive it, stay: its journal and coin mirror run on them until
    // it is destroyed.
    void release();
    const EconomyNeighbours& neighbours() const { return m_n; }

    std::int64_t coins() const override { return m_coins->coins(); }
    std::int64_t tickets() const override { return m_tickets->tickets(); }
    std::int64_t xp() const override { return m_xp->xp(); }
    std::int32_t level() const override;
    std::int64_t powerUps() const override { return m_powerUps->totalCount(); }
    std::int64_t spins() const override;
    std::int64_t bingoMedals() const override { return m_medals->bingoMedals(); }
    // The lobby reads the balances as they are.
    const lobby::PlayerCounters& lobbyCounters() const override { return *this; }

    // The journal's start-up work: cleaned when the bootstrap says so, its
    // configured test entries, then the replay of what it still holds.
    void recoverBackUps();
    // The level table from the loaded "levelProgression" document, once.
    // False (logged) when the document is not there.
    bool initLevels();
    // The experience at which each level begins, level 1 first.
    std::vector<std::int64_t> levelStarts() const override;

    // The session room of the player's connection, opened once; the coin
    // changes still unanswered go again, with their own stamps, once it joins.
    void openSession();
    // The error screen's reconnect: a new session room that sends the
    // encoded coin change with its reason once joined, then `onJoined`.
    void reconnect(const std::string& encoded, const std::string& reason, std::function<void()> onJoined);
    // The lost-connection popup's close: the session ends and a new one
    // starts (no friends request); `onJoined` once it has joined. False,
    // logged, when there is no live connection to open it on.
    bool restartSession(std::function<void()> onJoined);
    // The session room of the player the login now holds (a device guest
    // who became the social-network player): the friends' weekly data are
    // asked again, for that player's friends, and the journal is that
    // player's from now on. False, logged, as above.
    bool openSessionForNewPlayer(std::function<void()> onJoined);
    // A device guest whose switch to the social network could not finish
    // plays on over its own connection: its session rooms open there, as
    // the guest's, for the rest of the run. False, logged, as above.
    bool playOnAsGuest(gs::ClientPtr guest);
    // Before a device guest's coins move to the social-network player: the
    // coin changes still unanswered are sent again on a session room of the
    // guest's own connection, which closes once each is answered; the mirror
    // then takes the guest's vault. done(true) at once when none is pending;
    // done(false) when the room cannot open or an answer does not come.
    void settleGuestCoins(gs::ClientPtr guest, std::function<void(bool settled)> done);
    svc::Session* session() const { return m_session.get(); }
    bool sessionConnected() const override { return m_session && m_session->connected(); }
    // Asks the session room which of the catalogue's rooms are on: at once
    // when it is joined, else as soon as it joins.
    void requestRooms();

    // A welcome pack ("afterTutorial", the like reward's "like") of `amount`
    // power-ups: the service draws its kinds once per player and names
    // them; those are added (at most `amount`), then `added` runs. While
    // the session room has not joined, the ask waits for it (a few tries a
    // second apart); a pack the service refuses adds none. `toldItem` hears
    // the collection item the answer names with the pack (the after-tutorial
    // pack's tutorial room item), only when the pack is added now: an answer
    // told again in a later run gives nothing twice.
    void claimWelcomePack(const std::string& kind, int amount, std::function<void()> added, int triesLeft = 30,
                          std::function<void(const std::string& item)> toldItem = {});
    // A cross-promotion campaign's reward of `type` (0 tickets, 1 coins, 2 a
    // power-up pack) and `amount`, collected: the service pays it once per
    // player and campaign from its own campaign data. The claim is kept owed
    // in the player's record until its answer is in, so one whose answer was
    // lost is asked again at the next start (claimOwedCampaignRewards) and
    // told the same reward. Told, the tickets are added (their rise is what
    // the service recorded), the vault's balance is shown, a pack's ids are
    // added once; a reward told while its claim is no longer owed adds
    // nothing. The top bar's kind is redrawn.
    void claimCampaignReward(const std::string& campaignId, std::int64_t type, std::int64_t amount) override;
    // Asks again for every campaign reward the record still owes.
    void claimOwedCampaignRewards();

    // The purchase panel's ticket wallet (the world fills in the room's side).
    round::BuyCardHooks wallet();
    // The save as the guest merges and the repair see it.
    svc::SaveMergeTarget& mergeTarget() { return *m_mergeTarget; }

    eco::EconomyKit& kit() { return *m_kit; }
    eco::Coins& coinMirror() { return *m_coins; }
    eco::Tickets& ticketCounter() { return *m_tickets; }
    eco::XP& experience() { return *m_xp; }
    eco::PowerUps& powerUpInventory() { return *m_powerUps; }
    eco::Smilies& smilies() { return *m_smilies; }
    eco::BingoMedal& medals() { return *m_medals; }
    svc::PlayerioDataBackUp* journal() const { return m_journal.get(); }
    LobbySavingErrorPopups& savingErrors() { return *m_popups; }
    // The phone's record of the power-ups used in the round still being
    // played ("powerUpRefundObject"); inactive on the web and under the old
    // refund mechanism.
    round::TicketRefunder& ticketRefunds() { return *m_ticketRefunds; }
    // Phones with the newer mechanism keep what a round owes until its
    // summary (power-ups included); elsewhere the tickets only until it starts.
    bool refundsLastTheRound() const;
    // One more bingo of the player: journalled until the save confirms it.
    void addBingo();
    // The round is settled: a restart owes neither its tickets nor its power-ups.
    void clearRefunds() override {
        m_ticketRefunds->setVerifyRefund(0);
        m_powerUpRefunds->clear();
    }
    round::PowerUpRefunder& powerUpRefunds() { return *m_powerUpRefunds; }
    // Redraws one kind of the top bar ("Money", "Tickets", "XP", "PowerUps", "Spins").
    void refresh(const std::string& kind) const;

private:
    svc::SessionHooks sessionHooks();
    // The bonuses' side of replayed or saved bingos and of an incentive ad's spin.
    void bingosRestored(std::int64_t bingos);
    void grantSpin(const std::string& adId);
    // The connection session rooms open on: the login's, or the guest's own.
    gs::ClientPtr sessionClient() const;
    bool startSession(std::function<void()> onJoined, std::optional<std::string> pendingChange,
                      std::string pendingReason);

    EconomyNeighbours m_n;
    double m_startMs = 0;
    rt::XmlDocumentPtr m_levelDocument;
    LobbySavingIndicator m_indicator;
    std::unique_ptr<LobbySavingErrorPopups> m_popups;
    std::unique_ptr<svc::PlayerioDataBackUp> m_journal;
    std::unique_ptr<eco::EconomyKit> m_kit;
    std::unique_ptr<eco::Coins> m_coins;
    std::unique_ptr<eco::XP> m_xp;
    std::unique_ptr<eco::Tickets> m_tickets;
    std::unique_ptr<eco::PowerUps> m_powerUps;
    std::unique_ptr<eco::Smilies> m_smilies;
    std::unique_ptr<eco::BingoMedal> m_medals;
    std::unique_ptr<svc::SaveMergeTarget> m_mergeTarget;
    std::unique_ptr<round::TicketRefunder> m_ticketRefunds;
    std::unique_ptr<round::PowerUpRefunder> m_powerUpRefunds;
    std::unique_ptr<svc::Session> m_session;
    // Asks for a pack the service pays once and names: `question` (its
    // request id `key`, answered by `answerType`, whose field `idsAt` holds
    // the ids); the ids are added once as the pack `key`. `added` hears the
    // answer and whether the pack was added now.
    void claimToldPack(const gs::Message& question, const std::string& answerType, std::size_t idsAt, int amount,
                       std::function<void(const gs::Message& told, bool addedNow)> added, int triesLeft);
    void askCampaignReward(const std::string& campaignId, int triesLeft);
    void askCampaignPack(const std::string& campaignId, int amount);
    // Takes the campaign's claim off the record's owed list; false when it
    // was not on it (told before in this run or an earlier one).
    bool settleCampaignClaim(const std::string& campaignId);
    gs::ClientPtr m_guestConnection;
    void waitForCoinAnswers(int checksLeft, std::function<void(bool settled)> done);
    bool m_roomsWanted = false;
    bool m_friendsAsked = false;
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
