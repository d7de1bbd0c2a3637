#pragma once
// What the game data lets the client grant itself, as far as the service
// accounts for it in the ledger: the power-ups every player is given once
// (after the tutorial, and the reward for liking the game's page) and the
// power-up packages the client buys with coins ("buy_powerups"), and the
// power-ups each level of the level table rewards once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bonus/draws/DailySpinnerDraw.h"
#include "bonus/draws/GiftBoxDraw.h"
#include "bonus/draws/PowerUpPackDraw.h"
#include "bonus/draws/WheelRewards.h"
#include "standins/gameservice/service/LevelRewards.h"
#include "standins/gameservice/service/ServiceSettings.h"
#include "standins/gameservice/service/SurpriseQuestMedals.h"

namespace gs {

// One gift of a kind: what it carries, and how many of the kind a player may
// be paid per UTC day (-1: no cap).
struct GiftRule {
    std::int64_t amount = 0;
    std::int64_t perDay = -1;
};

// The tickets the game data lets a player be paid by the causes the service
// cannot see one by one: each bounded by the most the game data pays.
struct TicketRules {
    // The client's own tutorial grants: its first round's 20, its summary's
    // 20, its bonus step's 10 and the new tutorial's round summary's 16.
    static constexpr std::int64_t kTutorialTickets = 66;
    // Once per player: the first-time and after-tutorial tickets
    // ("tickets"@"firstTime", "afterTutorial") and the tutorial's own.
    std::int64_t welcome = kTutorialTickets;
    // The first-time tickets alone ("tickets"@"firstTime"): what the
    // account's merge holds back of a guest's tickets once the account's
    // own first run is over.
    std::int64_t firstTime = 0;
    // Once per player: every room collection's completion reward (the rooms'
    // "rewards"@"ticketsCollections", 50 for a room completing an old one).
    std::int64_t collections = 0;
    // The most one daily bonus pays (the largest of "dailyBonus"'s bases and
    // of its team-mates' rows, and every room collection's daily tickets
    // with the game data's "weeklyBonusGlimmo"); it is paid when the player
    // collects it (see DailyBonusClaims).
    std::int64_t perDay = 0;
    // The weekly bar's tickets ("weeklyBonus"@"ticketsReward"), paid once a
    // week when the player collects them (see WeeklyRewards).
    std::int64_t perWeek = 0;
    // The most a round's purchases cost (the rooms' largest four-card price
    // and lottery price): spent tickets the client may give back, at most
    // this many at a time.
    std::int64_t refundMost = 0;
    // The largest ticket prize of one turn of the prize wheel and of
    // the slot machine (per bet charged).
    std::int64_t perWheelSpin = 0;
    std::int64_t perSlotBet = 0;
    // The ticket packs by store product id ("ticket"@"id" and "ios_id"),
    // and the largest, which bounds a product the game data does not list
    // (the offers' packs).
    std::map<std::string, std::int64_t> packByProduct;
    std::int64_t packMost = 0;
};

// The daily tickets bonus of the game data ("dailyBonus"): its base on the
// web ("ticketsByPlay") and on devices ("ticketsByPlayMobile"), its
// team-mate tiers in document order (the team mates a tier needs, its
// tickets), and the most the completed collections add (the game data's
// "weeklyBonusGlimmo" and every room's "dailyTicketsCollections").
struct DailyBonusRules {
    std::int64_t webBase = 0;
    std::int64_t deviceBase = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> tiers;
    std::int64_t collectionsMost = 0;
};

// The coins the game data lets the client credit itself for causes the
// service cannot see one by one: each bounded by the most the game data pays.
struct CoinRules {
    // Once per player: the after-tutorial coins ("money"@"afterTutorial").
    std::int64_t afterTutorial = 0;
    // The weekly bar's coins ("weeklyBonus"@"coinsReward"), paid once a week
    // when the player collects them (see WeeklyRewards).
    std::int64_t perWeek = 0;
    // The daily spinner's largest prize ("dailySpinner" prizes): the most
    // one spin pays.
    std::int64_t perSpinnerSpin = 0;
    // The daily spinner's spins owed at once to a player who took none yet:
    // the free spin (again 23 hours after the last) and the UTC day's extra
    // spin of a premium player.
    static constexpr std::int64_t kSpinnerSpinsPerDay = 2;
    static constexpr std::int64_t kSpinnerFreeSpinWaitMs = 82'800'000;
    // The daily spinner's paid spin, bought with credits on the web and with
    // coins on devices.
    static constexpr std::string_view kSpinAgain = "spin_again";
    static constexpr std::string_view kSpinAgainCoins = "spin_again_Mb";
    // The prize wheel's largest coin prize, of one turn.
    std::int64_t perWheelSpin = 0;
    // The slot machine's largest coin prize, per bet charged and once for
    // its free tutorial spin.
    std::int64_t perSlotBet = 0;
};

// The largest coin and ticket prizes one slot machine bet of an amount may
// win (its own spin's, or the free spin's it won).
struct SlotBetPrizes {
    // What the client bets for a player beyond the pay table's last band.
    static constexpr std::int64_t kBeyondBandsBet = 25;
    std::int64_t coins = 0;
    std::int64_t tickets = 0;
};

struct GrantRules {
    // The client's like reward is a pack of this many power-ups.
    static constexpr std::int64_t kLikeRewardPowerUps = 3;

    // The store promotion's windows, in seconds since the epoch, one an
    // Amazon build's bootstrap (see StorePromotion); none: never open.
    std::vector<std::pair<std::int64_t, std::int64_t>> storePromotionWindows;

    // The after-tutorial pack's size ("powerUps"@"afterTutorial").
    std::int64_t afterTutorialPowerUps = 0;
    // The coins a new player is given once ("money"@"firstTime"; 0: none).
    std::int64_t firstTimeCoins = 0;
    // The coin smileys of the smiley shop ("smiliesShop" rows not premium):
    // the price in coins by key.
    std::map<std::string, std::int64_t> coinSmileyPrices;
    // The vault item keys of the power-up packages sold for coins
    // ("powerUpPackage"@"id"): the packs whose power-ups the service draws
    // itself, from the game data's kinds and chances (none: such a pack
    // pays nothing).
    std::set<std::string> coinPowerUpPacks;
    std::vector<bonus::PowerUpChance> powerUpChances;

    // Level n (from 1) starts at levelStartXp[n-1] experience and rewards
    // levelPowerUps[n-1] power-ups when reached. Where the table differs by
    // player, the larger reward of its branches counts.
    std::vector<std::int64_t> levelStartXp;
    std::vector<std::int64_t> levelPowerUps;
    // The tickets and coins each level rewards when reached, by the same
    // rule.
    std::vector<std::int64_t> levelTickets;
    std::vector<std::int64_t> levelCoins;
    // The level table itself: what a level pays a player is the branch of
    // the table that holds for it (see levelRewardsOf); the counts above are
    // the most any branch pays.
    std::shared_ptr<const LevelTable> levelTable;
    // Power-ups one turn of the prize wheel may pay (1 when
    // its rewards document has a power-up prize, else 0), and the slot
    // machine for each bet it charged (1 when its pay table has the
    // power-up symbol, else 0).
    std::int64_t wheelPowerUpsPerSpin = 0;
    // The weekly bar's power-up pack ("weeklyBonus"@"powerupsReward").
    std::int64_t weeklyPowerUps = 0;
    // The team bingos of a week each weekly reward needs ("weeklyBonus"'s
    // "coinsBingos", "powerupsBingos", "ticketsBingos"), counted by the
    // service from the rounds it judged (see WeeklyBingos).
    std::int64_t weeklyCoinsBingos = 0;
    std::int64_t weeklyPowerUpsBingos = 0;
    std::int64_t weeklyTicketsBingos = 0;
    // The weekly bar's collection ("collectionBingos", "collectionReward"):
    // one item of the weekly collection the player lacks, drawn by the service.
    std::int64_t weeklyCollectionBingos = 0;
    std::int64_t weeklyCollectionReward = 0;
    std::int64_t slotPowerUpsPerBet = 0;
    // The prize wheel's prizes the service draws its turns from (none when
    // its rewards document is missing or refused: then no turn is paid), and
    // the room whose end takes the first twelve off the wheel (the game
    // data's "wheel_settings"@"wheel_collectibles_room_number").
    std::optional<bonus::WheelRewards> wheelPrizes;
    // The daily spinner's prizes the service draws its spins from, in wheel
    // order (the game data's "dailySpinner"; none: no spin is paid).
    std::vector<bonus::DailyPrize> dailySpinnerPrizes;
    // The pool the summary's gift boxes are drawn from (the game data's
    // "giftBox" table, unshuffled; none: every box is the fallback's).
    std::vector<std::string> giftBoxPool;
    std::string wheelCollectiblesRoom = "501";
    // Today's surprise room quest (the game data's "quest"; no kind: none).
    SurpriseQuest surpriseQuest;
    // The gift kinds of the game data's "gifts" element ("tickets",
    // "power_ups", "coins", "send_ten_coins", and "collection" for every
    // collection item), each with its amount and daily cap.
    std::map<std::string, GiftRule> gifts;
    // The most power-ups one power-up share pays its sharer ("sharing.xml",
    // power_up@totalReceive); 0 pays none.
    std::int64_t shareTotalReceive = 0;

    // The largest payout percentage of the game data's "payoutPercent" rows
    // (a bingo's place pays its reward times the room's percentage), at
    // least 100.
    std::int64_t payoutPercentMost = 100;
    // The "payoutPercent" rows in document order: (the least players in the
    // room, the percentage).
    std::vector<std::pair<std::int64_t, std::int64_t>> payoutRows;

    TicketRules tickets;
    CoinRules coins;
    DailyBonusRules dailyBonus;
    // The prize wheel's spins: the client's first-time free spins (once per
    // player of the web) and the most spins one turn of the wheel pays (its
    // rewards document's largest "spins" prize). The web's daily free spin
    // is owed by the ledger's clock (Ledger::recordDailySpin).
    static constexpr std::int64_t kFirstSpins = 5;
    std::int64_t wheelSpinsPerSpin = 0;
    // The spin packs by store product id ("spin"@"id" and "ios_id").
    std::map<std::string, std::int64_t> spinPackByProduct;
    // The slot machine's prizes by the bets its bands charge (empty when its
    // documents are unreadable: every bet then pays the largest prizes).
    std::map<std::int64_t, SlotBetPrizes> slotPrizesByBet;

    // What each level pays this player, from level 1 (see LevelTable); none
    // without a table.
    std::vector<LevelReward> levelRewardsOf(const std::string& userId) const;
    // The level reached with this much experience (0 without a table).
    std::size_t levelAt(std::int64_t xp) const;
    // The experience the tutorial tops a new player up to: the start of
    // level 2 (0 without a table).
    std::int64_t tutorialXp() const { return levelStartXp.size() > 1 ? levelStartXp[1] : 0; }
};

// Reads the level table's document into the rules; an unreadable one adds
// no level.
void addLevelRules(GrantRules& rules, const std::string& levelDocumentXml);

// The wheel's and the slot machine's power-up prizes from their documents'
// texts ("wheelGame/wheelRewards.xml" and "slotmachine/paytable.xml" beside
// the game document); an unreadable one pays none.
void addMiniGameRules(GrantRules& rules, const std::string& wheelRewardsXml, const std::string& payTableXml);
// The ticket and coin rules of the game document's text and of the wheel's
// and the slot machine's documents; unreadable ones add nothing.
void addTicketRules(GrantRules& rules, const std::string& gameDocumentXml, const std::string& wheelRewardsXml,
                    const std::string& payTableXml);
// The slot machine's prizes by bet from its pay table's and pay lines' texts
// ("slotmachine/paytable.xml", "slotmachine/paylines.xml"); unreadable ones
// add none.
void addSlotBetRules(GrantRules& rules, const std::string& payTableXml, const std::string& payLinesXml);
// The ticket rules the rooms document gives (see RoomsCatalogue).
class RoomsCatalogue;
void addRoomTicketRules(GrantRules& rules, const RoomsCatalogue& rooms);
// Reads the sharing document ("sharing.xml") into the rules.
void addSharingRules(GrantRules& rules, const std::string& sharingDocumentXml);
// The pro copies' offsets of the bootstraps under `configFolder` (each
// host's "bootstrap.html", its "levelSegregation/proRoomIdPrefix" above 0)
// into the surprise quest, so that a pro copy of the quest's room counts.
void addProRoomOffsets(GrantRules& rules, const std::filesystem::path& configFolder);

// The rules of a game document's text; an unreadable one gives the defaults.
GrantRules grantRulesFrom(const std::string& gameDocumentXml);
// The text of a file beside the settings' game document (a path relative to
// its folder, "slotmachine/paytable.xml"); empty when there is none.
std::string gameDataText(const ServiceSettings& settings, const std::string& relative);
// The game document's own text (empty when there is none).
std::string gameDocumentText(const ServiceSettings& settings);
// The rules of the settings' game document (see ServiceSettings::gameDocumentPath)
// and of the level table beside it ("levelProgression.xml"), with the
// bootstraps of the "config" folder beside the document's folder.
GrantRules loadGrantRules(const ServiceSettings& settings);

} // namespace gs
