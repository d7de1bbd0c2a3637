#include "app/ShellSummary.h"

#include <stdexcept>

#include "economy/popups/LevelUp.h"
#include "economy/popups/PopupKit.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"

namespace bingo {

namespace summary = eco::summary;

// The round's coins and XP reach the room's achievement streaks.
class ShellSummary::AchievementsPort final : public summary::SummaryAchievements {
public:
    explicit AchievementsPort(eco::Achievements& a) : m_a(a) {}
    void summaryCredited(std::int32_t room, std::int64_t coins, std::int64_t xp) override {
        m_a.summaryCredited(room, coins, xp);
    }

private:
    eco::Achievements& m_a;
};

// The chain's popups. The level-up popup is the reward popup of the game;
// the others have nothing to show in the rooms played here, so they close
// at once and the chain goes on.
class ShellSummary::Popups final : public summary::ChainPopups {
public:
    void rewardsFlyOver(int, int, int, bool, const std::vector<std::string>&, int, bool, summary::Closed closed) override {
        closed();
    }
    void profileOnRoom(int, int, int, int, bool, std::vector<std::string>, int, bool, summary::Closed closed) override {
        closed();
    }
    void petFamilyCompleted(int, bool, const std::vector<std::string>&, bool, summary::Closed closed) override {
        closed();
    }
    void pandaCollectionCompleted(int, bool, const std::vector<std::string>&, bool, int, summary::Closed closed) override {
        closed();
    }
    void collectionCompleted(summary::Closed closed) override { closed(); }
    void giftBoxes(int, bool, const std::vector<std::string>&, bool, summary::Closed closed) override { closed(); }
    void itemUnlocked(const std::vector<std::string>&, bool, bool, summary::Closed closed) override { closed(); }
    void mysteryClues(summary::Closed closed) override { closed(); }
    void levelUp(bool goToMenu, summary::Closed closed) override {
        // Without the popup layer (or its services) there is nothing to show.
        if (!eco::PopupKit::installed() || !fw::UIManager::i()) {
            closed();
            return;
        }
        auto popup = eco::openPopup<eco::LevelUp>(goToMenu, closed);
        shown = popup;
    }
    void megaCardCompleted(bool, summary::Closed closed) override { closed(); }

    std::weak_ptr<eco::LevelUp> shown;
};

ShellSummary::ShellSummary(ShellSummaryContext context)
    : m_ctx(std::move(context)), m_popups(std::make_unique<Popups>()) {
    if (!m_ctx.loop || !m_ctx.economy || !m_ctx.save) throw std::logic_error("the round summary needs its loop, economy and save");
    m_achievements = std::make_unique<eco::Achievements>(*m_ctx.save);
    m_achievementsPort = std::make_unique<AchievementsPort>(*m_achievements);
    if (!eco::PopupKit::installed()) {
        eco::PopupServices p;
        p.mobile = m_ctx.mobile;
        p.currentRoomId = [this] {
            round::BingoWorld* w = m_ctx.world ? m_ctx.world() : nullptr;
            return w ? w->room().roomId : 0;
        };
        p.currentRoomType = [this] {
            round::BingoWorld* w = m_ctx.world ? m_ctx.world() : nullptr;
            return w ? w->room().type : std::string();
        };
        p.playSound = [](const std::string& sound) {
            if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
        };
        eco::PopupKit::install(std::move(p));
        m_ownsPopupKit = true;
    }
}

ShellSummary::~ShellSummary() {
    m_current.reset();
    // The popups' services point here: they go with the summary.
    if (m_ownsPopupKit) eco::PopupKit::reset();
}

std::function<void(round::BingoWorld&, const std::vector<std::string>&)> ShellSummary::hook() {
    return m_life.guard([this](round::BingoWorld& world, const std::vector<std::string>& items) { open(world, items); });
}

summary::SummaryRound ShellSummary::roundOf(round::BingoWorld& world) {
    round::Room& room = world.room();
    summary::SummaryRound r;
    r.roomType = room.type;
    r.roomId = room.roomId;
    r.roomIdTrack = room.roomIdTrack;
    r.roomInstanceTrack = room.roomInstanceTrack;
    r.roundId = room.roundID;
    r.prevRoundId = room.prevRoundID.value_or("");
    r.playersCount = world.players();
    r.cardCount = world.cardsInPlay();
    r.coinsPerLosing = room.coinsPerLosing;
    r.achievementRarity = room.achievementRarity;
    round::Compensation& c = world.compensation();
    r.money = c.money;
    r.xp = c.xp;
    r.tickets = c.tickets;
    r.gifts = c.gifts();
    r.reportDaubMoney = c.reportDaubMoney;
    round::Winners& w = world.winners();
    r.myPos = w.myPos();
    r.winners = w.winners();
    r.badBingos = w.badBingos();
    r.isWinner = w.isWinner();
    r.endsByServer = world.endsByServer();
    r.doublePayout = world.doublePayout();
    r.roomReduce = room.roomReduce;
    r.ballsCalled = static_cast<int>(world.allBalls().size());
    return r;
}

summary::SummaryServices ShellSummary::services() {
    ShellEconomy& e = *m_ctx.economy;
    summary::SummaryServices s;
    s.loop = m_ctx.loop;
    s.xp = &e.experience();
    s.coins = &e.coinMirror();
    s.tickets = &e.ticketCounter();
    s.powerUps = &e.powerUpInventory();
    s.save = m_ctx.save;
    s.achievements = m_achievementsPort.get();
    s.popups = m_popups.get();
    s.mobile = m_ctx.mobile;
    s.web = !m_ctx.mobile;
    s.log = m_ctx.log;
    s.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    // The round is settled: a restart must not refund its tickets or power-ups.
    round::BuyCardHooks wallet = e.wallet();
    s.clearRefundMarkers = [clear = wallet.clearRefund] {
        if (clear) clear();
    };
    // The world may be gone (the player left) before the chain ends.
    s.exits.resetWorld = [this] {
        if (round::BingoWorld* w = m_ctx.world ? m_ctx.world() : nullptr) w->reset();
    };
    s.exits.leaveRoom = [this] {
        if (m_ctx.leaveToLobby) m_ctx.leaveToLobby();
    };
    s.exits.removeSummary = [this] { removeSummary(); };
    s.clearWinnersBoard = [this] {
        if (round::BingoWorld* w = m_ctx.world ? m_ctx.world() : nullptr) w->winners().clearRecords();
    };
    return s;
}

void ShellSummary::open(round::BingoWorld& world, const std::vector<std::string>& items) {
    if (m_current) {
        // A summary still on show keeps its round; the new one replaces it.
        if (m_ctx.log) m_ctx.log("round summary: a summary was still open; it is replaced");
        m_current.reset();
    }
    ++m_opened;
    m_current = summary::GameResume::open(roundOf(world), items, services());
}

void ShellSummary::removeSummary() {
    // The chain removes the summary from inside its own callbacks: it goes
    // once the call stack has unwound.
    m_ctx.loop->setTimeout(0, m_life.guard([this] { m_current.reset(); }));
}

} // namespace bingo
