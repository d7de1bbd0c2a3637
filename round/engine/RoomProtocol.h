#pragma once
// The wire contract between the client and one bingo room instance: the
// room type and instance names, the join data, and the readers and writers
// of every message. Fields are positional; readers take what the room sent
// and never throw on malformed text (a bad field reads as absent).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/client/GameClient.h"
#include "standins/gameservice/client/Message.h"

namespace bingo::round {

inline constexpr const char* kServiceRoomInstance = "$service-room$";
inline constexpr const char* kVersionServer = "_v4";

// "Bingo_R" + id + "_v4".
std::string roomTypeName(int roomId);
// A new visible instance: "Bingo_R" + id + "_" + server seconds.
std::string newInstanceId(int roomId, std::int64_t serverSeconds);

// The power-up ids of the protocol.
namespace powerup {
inline constexpr const char* kSingleCover = "single_cover";
inline constexpr const char* kDoubleCover = "double_cover";
inline constexpr const char* kExtraColor = "extra_color";
inline constexpr const char* kRandomizer = "randomizer";
inline constexpr const char* kInstantWin = "instant_win";
inline constexpr const char* kGiftBox = "gift_box";
inline constexpr const char* kDoublePayout = "double_payout";
inline constexpr const char* kCoinsReward = "coins_reward";
inline constexpr const char* kDoubleXp = "double_xp";
} // namespace powerup

// ---- client to server ----
namespace msg {
gs::Message buy(int cardsAdded);
gs::Message userEnds();
gs::Message cardNumbers(int card);
gs::Message randomSeed();
gs::Message cardNumberSelect(int card, int number, const std::string& special, int turn);
gs::Message cardNumberCover(int card, int number);
gs::Message changeCardNumber(int card, int column, int row, int number);
gs::Message bingo(int card);
gs::Message prebingo(int card);
gs::Message requestPowerUp(int turn);
gs::Message activePowerUp(const std::string& id, int column, int turn);
gs::Message activePowerUpCheat(const std::string& id, int column, int turn);
gs::Message updatePowerUps();
gs::Message chat(const std::string& text);
gs::Message checkTimeLeft();
gs::Message checkState();
gs::Message startEndPath(int card);
gs::Message changePattern(int card);
// The extra balls bought at the end of a round the player did not win.
gs::Message extraBalls(int count);
} // namespace msg

// ---- server to client ----

// "join" (eight fields, the last optional) and "checkState" (the first seven).
struct JoinState {
    int state = 0;
    int waitTime = 0;
    int cards = 0;
    int waitTimeLeft = 0;
    int bingosLeft = 0;
    int players = 0;
    std::vector<std::string> calledBalls; // "0" and empty entries dropped
    std::string roundId;                  // "" when the eighth field is missing
};
std::optional<JoinState> readJoin(const gs::Message& m);

// An int field that the service may carry as signed or unsigned.
std::optional<int> intField(const gs::Message& m, std::size_t index);
std::optional<std::string> textField(const gs::Message& m, std::size_t index);
std::optional<bool> boolField(const gs::Message& m, std::size_t index);

// A card's numbers text: 25 numbers column by column, a trailing "," allowed.
// Nothing unless it holds exactly 25 numbers of 1 to 75.
std::optional<std::vector<int>> readCardNumbers(const std::string& text);
std::string writeCardNumbers(const std::vector<int>& numbers);

// The called balls of "join"/"checkState", without "0" entries.
std::vector<std::string> readCalledBalls(const std::string& text);

struct SelectedCard {
    int card = 0;
    int number = 0;
    bool accepted = false;
    int stock = -1;
    int turn = 0;
};
std::optional<SelectedCard> readSelectedCard(const gs::Message& m);

struct PowerUpAnswer {
    std::string id;
    std::string results;
    bool accepted = false;
    int turn = 0;
};
// "activePowerUp" and "activePowerUpCheat".
std::optional<PowerUpAnswer> readPowerUpAnswer(const gs::Message& m);

struct PowerUpGrant {
    std::string id;
    int turn = 0;
};
std::optional<PowerUpGrant> readPowerUpGrant(const gs::Message& m);

struct BingoConfirm {
    int card = 0;
    bool valid = false;
    std::vector<std::string> patterns; // the pattern text split at "|"
    // The collection item the bingo itself gave the player (the jewel
    // room's jewel); "" for none, and from a service that tells none.
    std::string item;
};
std::optional<BingoConfirm> readBingoConfirm(const gs::Message& m);

// One winner entry: player id, display name, card index, bot flag joined by "&".
struct Winner {
    std::string playerId;
    std::string name;
    int card = 0;
    bool bot = false;
};
std::vector<std::string> splitWinners(const std::string& text);
std::optional<Winner> readWinner(const std::string& entry);

// One entry per card. Every id but "extra_color", "single_cover" and
// "double_cover" loses its "0" entries on the wire; the client keeps them,
// since dropping them would move a later card's number onto an earlier card.
std::vector<std::string> readPowerUpResults(const std::string& text);

// "a-b" entries of the cover power-ups: the first number (a), or 0.
int singleCoverNumber(const std::string& entry);
// "a-b" of "double_cover": {a, b}; nothing when malformed.
std::optional<std::pair<int, int>> doubleCoverNumbers(const std::string& entry);
// The randomizer's 25 values in cell order (0 = covered).
std::optional<std::vector<int>> randomizerValues(const std::string& entry);

struct ChatLine {
    std::string senderId; // without its first two characters
    std::string name;
    std::string text;
    std::string colour;
};
std::optional<ChatLine> readChat(const gs::Message& m);

struct PandaBoard {
    int card = 0;
    std::string colours;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The round's special panda when this card carries it ("" when it does
    // not); none from a service that does not draw it.
    std::optional<std::string> specialPanda;
};
std::optional<PandaBoard> readPandaBoard(const gs::Message& m);

// "roundItems": the summary's items whose conditions the service judged
// when the round ended: those it gave, and every one it judged.
struct RoundItems {
    std::vector<std::string> given;
    std::vector<std::string> judged;
};
std::optional<RoundItems> readRoundItems(const gs::Message& m);

// "megaCard": the player's mega card as the service keeps it, told as the
// player joins a classic room (its card and marks, no reward) and when a
// daub completes a card (that card, full, with the reward it recorded).
struct MegaCardTold {
    int card = 0;
    std::uint32_t part1 = 0, part2 = 0, part3 = 0;
    std::string reward;
};
std::optional<MegaCardTold> readMegaCard(const gs::Message& m);

struct PetPath {
    int startRow = 0, startColumn = 0, endRow = 0, endColumn = 0;
};
std::optional<PetPath> readPetPath(const std::string& text);

// A listed instance with the room data the instance choice reads.
struct ListedInstance {
    std::string id;
    int onlineUsers = 0;
    std::string state;  // "waiting" or "playing"
    int waitTime = 0;
    int bingosLeft = 0;
};
ListedInstance readListedInstance(const gs::RoomInfo& info);

// Whole decimal text, or nothing (no sign other than a leading "-", no junk).
std::optional<int> parseWholeNumber(const std::string& text);
// The whole number a decimal text begins with ("6.9" reads 6, "12s" 12), as
// the room data's counts are read; nothing when it begins with no digit.
std::optional<int> leadingInteger(const std::string& text);

} // namespace bingo::round
