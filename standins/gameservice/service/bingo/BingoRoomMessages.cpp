// The messages players send to a bingo room: purchases, cards, daubs,
// claims, chat and the special rooms' requests.
#include "standins/gameservice/service/bingo/BingoRoom.h"
#include "standins/gameservice/service/WeeklyBingos.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/BingoText.h"
#include "standins/gameservice/service/bingo/PlayCounters.h"

namespace gs {

namespace {

// Field kinds of a message, one letter each: i int, u uint, b bool, s string.
bool fieldsAre(const Message& m, std::string_view kinds) {
    if (m.size() != kinds.size()) return false;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const MessageField& f = m.fields()[i];
        bool ok = (kinds[i] == 'i' && std::holds_alternative<std::int32_t>(f)) ||
                  (kinds[i] == 'u' && std::holds_alternative<std::uint32_t>(f)) ||
                  (kinds[i] == 'b' && std::holds_alternative<bool>(f)) ||
                  (kinds[i] == 's' && std::holds_alternative<std::string>(f));
        if (!ok) return false;
    }
    return true;
}

const std::map<std::string, std::string_view>& fieldKinds() {
    static const std::map<std::string, std::string_view> kinds{
        {"buy", "i"},           {"userEnds", ""},           {"cardNumbers", "u"},      {"randomSeed", ""},
        {"cardNumberSelect", "uusi"}, {"cardNumberCover", "uu"}, {"changeCardNumber", "uuuu"},
        {"bingo", "u"},         {"prebingo", "u"},          {"requestPowerUp", "i"},   {"activePowerUp", "sii"},
        {"activePowerUpCheat", "sii"}, {"updatePowerUps", ""}, {"chat", "s"},          {"checkTimeLeft", ""},
        {"checkState", ""},     {"startEndPath", "ub"},     {"changePattern", "u"},    {"extraBalls", "i"}};
    return kinds;
}

} // namespace

// --- Messages ------------------------------------------------------------

void BingoRoom::onMessage(const RoomMember& member, const Message& message) {
    auto it = m_humans.find(member.id);
    if (it == m_humans.end()) return;
    Player& player = it->second;
    auto kinds = fieldKinds().find(message.type());
    if (kinds == fieldKinds().end()) {
        reject(player, message, "unknown message type");
        return;
    }
    if (!fieldsAre(message, kinds->second)) {
        reject(player, message, "wrong field count or type");
        return;
    }
    handle(player, message);
}

void BingoRoom::handle(Player& player, const Message& m) {
    const std::string& type = m.type();
    // Card index and number checks shared by the card messages.
    auto cardAt = [&](std::size_t field) -> std::optional<std::size_t> {
        std::uint32_t index = *m.uintAt(field);
        if (index >= player.cards.size()) {
            reject(player, m, "card index " + std::to_string(index) + " out of range");
            return std::nullopt;
        }
        return index;
    };
    auto numberAt = [&](std::size_t field) -> std::optional<int> {
        std::uint32_t n = *m.uintAt(field);
        if (n < 1 || n > 75) {
            reject(player, m, "number " + std::to_string(n) + " outside 1-75");
            return std::nullopt;
        }
        return static_cast<int>(n);
    };

    if (type == "buy") answerBuy(player, buy(player, *m.intAt(0), m));
    else if (type == "extraBalls") extraBalls(player, *m.intAt(0), m);
    else if (type == "userEnds") {
        dropUnplayedCards(player);
        player.ended = true;
        recordEarnings(player);
        topUpTutorialExperience(player);
    }
    else if (type == "checkTimeLeft") m_host.send(player.memberId, Message("timeLeft").addInt(secondsLeft()));
    else if (type == "checkState") m_host.send(player.memberId, stateMessage("checkState", false));
    else if (type == "updatePowerUps") {
        player.stockLoaded = false;
        loadStock(player);
    } else if (type == "requestPowerUp") requestPowerUp(player, *m.intAt(0));
    else if (type == "activePowerUp" || type == "activePowerUpCheat")
        activatePowerUp(player, *m.stringAt(0), *m.intAt(1), *m.intAt(2), type == "activePowerUpCheat");
    else if (type == "chat") chat(player, *m.stringAt(0), m);
    else if (type == "randomSeed")
        m_host.send(player.memberId, Message("randomSeed").addUInt(static_cast<std::uint32_t>(m_roundSeed)));
    else if (type == "cardNumbers") {
        if (auto card = cardAt(0)) cardNumbers(player, *card);
    } else if (type == "cardNumberSelect") {
        auto card = cardAt(0);
        auto number = card ? numberAt(1) : std::nullopt;
        if (number) select(player, *card, *number, *m.intAt(3));
    } else if (type == "cardNumberCover") {
        auto card = cardAt(0);
        auto number = card ? numberAt(1) : std::nullopt;
        if (number) cover(player, *card, *number, m);
    } else if (type == "changeCardNumber") {
        auto card = cardAt(0);
        auto number = card ? numberAt(3) : std::nullopt;
        if (!number) return;
        std::uint32_t column = *m.uintAt(1), row = *m.uintAt(2);
        if (column < 1 || column > 5 || row < 1 || row > 5) {
            reject(player, m, "column or row outside 1-5");
            return;
        }
        changeNumber(player, *card, static_cast<int>(column), static_cast<int>(row), *number, m);
    } else if (type == "bingo") {
        if (auto card = cardAt(0)) claim(player, *card);
    } else if (type == "prebingo") {
        if (auto card = cardAt(0)) prebingo(player, *card);
    } else if (type == "startEndPath") {
        if (auto card = cardAt(0)) startEndPath(player, *card);
    } else if (type == "changePattern") {
        if (auto card = cardAt(0)) changePattern(player, *card);
    }
}

bool BingoRoom::buy(Player& player, int change, const Message& message) {
    // A player plays one round at a time: cards held in another instance
    // (its own private ones included) would multiply what one player's
    // rounds pay. The client leaves a room before it enters the next.
    if (change > 0 && m_config.liveRooms)
        for (const BingoRoom* other : *m_config.liveRooms)
            if (other != this && other->holdsCardsOf(player.userId)) {
                reject(player, message, "the player's cards play in another bingo room");
                return false;
            }
    // The tournament deals the day's rounds and the extra ones paid for,
    // whatever the client counts.
    if (m_config.kind == "tournament" && m_context.tournament && change > 0) {
        const std::int64_t day = TournamentRounds::dayOf(m_context.nowMs());
        if (m_context.tournament->roundsOf(player.userId, day) >= m_context.tournament->roundsAllowed(player.userId, day)) {
            reject(player, message, "the day's tournament rounds are played");
            return false;
        }
    }
    if (m_phase != Phase::Playing) {
        std::int64_t total = std::int64_t{player.cardsNext} + change;
        if (total < 0 || total > 4) {
            reject(player, message, "a player holds 0 to 4 cards, this would make " + std::to_string(total));
            return false;
        }
        // The selection's price is charged, or given back, as a whole.
        const std::int64_t price = selectionPrice(player, static_cast<int>(total));
        if (price > player.ticketsForNext && !chargeTickets(player, price - player.ticketsForNext, message))
            return false;
        if (price < player.ticketsForNext) refundSelection(player, player.ticketsForNext - price);
        player.ticketsForNext = price;
        player.cardsNext = static_cast<int>(total);
        // The tutorial's scripted round does not keep its player waiting.
        if (m_phase == Phase::Waiting && player.cardsNext > 0 && scriptedRoundDue())
            m_countdownEndsMs = std::min(m_countdownEndsMs, nowMs() + kScriptedStartMs);
        updateCounters();
        return true;
    }
    // Joining the running round: only while few balls are out, and only
    // adding cards.
    if (static_cast<int>(m_called.size()) > m_settings.chancesToEnterInGame) {
        reject(player, message, std::to_string(m_called.size()) + " balls are out: too late to join the round");
        return false;
    }
    std::int64_t total = static_cast<std::int64_t>(player.cards.size()) + change;
    if (change <= 0 || total > 4) {
        reject(player, message, "a running round takes only added cards, up to 4");
        return false;
    }
    const int held = static_cast<int>(player.cards.size());
    const std::int64_t added =
        std::max<std::int64_t>(0, selectionPrice(player, static_cast<int>(total)) - selectionPrice(player, held));
    if (!chargeTickets(player, added, message)) return false;
    player.ticketsForRound += added;
    player.ended = false;
    for (int i = 0; i < change; ++i) {
        player.cards.push_back(dealCard(m_rng, m_config.kind != "pandaJam"));
        player.cards.back().patternId = m_roundPattern;
    }
    dealItems(player, static_cast<std::size_t>(held));
    // The first cards of a player joining the running round: its day played.
    if (held == 0)
        countRoomDayPlayed(m_context.db, player.userId, std::atoll(m_config.roomId.c_str()), m_context.nowMs(),
                           !m_config.rewards.discoDays.empty());
    if (m_config.kind == "pattern") sendPatterns(player);
    markFreeSelectionUsed(player);
    // Cards added to those already shown count at once (see cardNumbers).
    if (player.numbersAsked) countQuest(player, "PlayCards", change);
    updateCounters();
    return true;
}

// One pattern id per card: the round's pattern, which the client's own
// check takes for every card.
void BingoRoom::sendPatterns(const Player& player) {
    std::vector<std::string> ids(player.cards.size(), std::to_string(m_roundPattern));
    m_host.send(player.memberId, Message("sendPattern").addString(rt::joinText(ids, ",")));
}

namespace {

// The codes "cr" (column, row) of the cells set, joined by ",".
std::string cellCodes(const std::bitset<25>& cells) {
    std::vector<std::string> codes;
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        if (cells.test(cell)) codes.push_back(std::to_string(cell / 5 + 1) + std::to_string(cell % 5 + 1));
    return rt::joinText(codes, ",");
}

} // namespace

// The card's own draw from its other cells, double thunders first, as the
// client's card places them where the room does not: the tutorial room's
// are the script's and the panda room's the board's.
void BingoRoom::drawThunders(Player& player, std::size_t card) {
    BingoCard& c = player.cards[card];
    c.thunderCells.reset();
    c.doubleThunderCells.reset();
    if (!drawsThunders()) return;
    std::vector<std::size_t> free;
    for (std::size_t cell = 0; cell < 25; ++cell)
        if (cell != static_cast<std::size_t>(kCentreCell)) free.push_back(cell);
    std::mt19937_64 rng = cardRandom(player, card, 6);
    std::shuffle(free.begin(), free.end(), rng);
    std::size_t next = 0;
    for (int i = 0; i < m_config.rewards.doubleThunderCells && next < free.size(); ++i) c.doubleThunderCells.set(free[next++]);
    for (int i = 0; i < m_config.rewards.thunderCells && next < free.size(); ++i) c.thunderCells.set(free[next++]);
}

void BingoRoom::cardNumbers(Player& player, std::size_t card) {
    drawThunders(player, card);
    const BingoCard& c = player.cards[card];
    // The cards count for the surprise quest as the client first shows
    // them, not as they are dealt: cards a client leaves unseen (its demo
    // cards stood in for a round, given back) played nothing.
    if (!player.numbersAsked && m_phase == Phase::Playing)
        countQuest(player, "PlayCards", static_cast<std::int64_t>(player.cards.size()));
    player.numbersAsked = true;
    // The card's collection item and its thunder cells come last: a client
    // that reads two fields reads them as before. The rooms whose thunders
    // are not the room's draw send none.
    Message numbers = Message("serverCardNumbers")
                          .addInt(static_cast<std::int32_t>(card))
                          .addString(c.numbersText())
                          .addString(c.item);
    if (drawsThunders())
        numbers.addString(cellCodes(c.thunderCells)).addString(cellCodes(c.doubleThunderCells));
    m_host.send(player.memberId, numbers);
    if (m_config.kind != "pandaJam") return;
    // Colours and two pandas, never in one column: the same for the card
    // whenever it is asked for.
    const PandaJamBoard& board = pandaBoard(player, card);
    std::mt19937_64 rng = cardRandom(player, card, 3);
    m_host.send(player.memberId, Message("pandaBoard")
                                     .addInt(static_cast<std::int32_t>(card))
                                     .addString(board.coloursText())
                                     .addInt(board.pandaColumn(0))
                                     .addInt(drawBetween(rng, 0, 4))
                                     .addInt(board.pandaColumn(1))
                                     .addInt(drawBetween(rng, 0, 4))
                                     .addBool(false)
                                     .addString(player.cards[card].specialPanda));
}

PandaJamBoard& BingoRoom::pandaBoard(Player& player, std::size_t card) {
    BingoCard& c = player.cards[card];
    if (!c.panda) {
        std::mt19937_64 rng = cardRandom(player, card, 1);
        c.panda = PandaJamBoard::draw(rng);
    }
    return *c.panda;
}

bool BingoRoom::pandasFree(Player& player, const BingoCard& card) {
    const auto index = static_cast<std::size_t>(&card - player.cards.data());
    return pandaBoard(player, index).pandasFree();
}

void BingoRoom::daub(Player& player, BingoCard& card, int cell, bool byCover, int ball) {
    // The client's card books a daub's experience when the room accepts it,
    // and a power-up's cover only where it covers a coin or gift box cell.
    const bool coinCell = card.coinCells.erase(cell) > 0;
    const bool giftCell = card.giftCells.count(cell) > 0;
    if (!card.daubed.test(static_cast<std::size_t>(cell))) earnDaub(player, coinCell, !byCover || coinCell || giftCell);
    const bool panda = m_config.kind == "pandaJam" && !player.bot;
    const auto index = static_cast<std::size_t>(&card - player.cards.data());
    // The service plays the daub on its own board: the client's word on
    // its pandas counts for nothing.
    if (panda) pandaBoard(player, index);
    daubByBall(player, card, cell, ball, {player.giftBoxes, player.giftPool, m_roundId, &player.giftBoxesFound});
    if (!panda || card.readySent || card.won || !card.panda->pandasFree()) return;
    card.readySent = true;
    m_host.send(player.memberId, Message("pandaBingo").addInt(static_cast<std::int32_t>(index)).addBool(true));
}

void BingoRoom::daubByBall(Player& player, BingoCard& card, int cell, int ball, RoundBoxes boxes) {
    // A box is the round's when its cell is covered, once: the cell leaves the marked set.
    if (card.giftCells.erase(cell) > 0 && !player.bot && (!boxes.found || *boxes.found < kMostGiftBoxes)) {
        if (boxes.found) ++*boxes.found;
        payFoundGiftBox(player, boxes.boxes, boxes.pool, boxes.roundId);
    }
    card.daubed.set(static_cast<std::size_t>(cell));
    if (card.panda) card.panda->daub(cell);
    if (ball != 0 && cell != kCentreCell) markMegaCardNumber(player, ball);
}

void BingoRoom::select(Player& player, std::size_t card, int number, int turn) {
    BingoCard& c = player.cards[card];
    int cell = c.cellOf(number);
    bool accepted = m_phase == Phase::Playing && cell >= 0 &&
                    (m_isCalled.test(static_cast<std::size_t>(number)) || number == c.instantWinNumber);
    if (accepted) {
        // The instant win's cell counts as the client counts it, at its daub.
        if (number == c.instantWinNumber && !player.bot)
            countInstantWin(m_context.db, player.userId, std::atoll(m_config.roomId.c_str()));
        if (number == c.instantWinNumber) c.instantWinNumber = 0;
        daub(player, c, cell, false, number);
    }
    m_host.send(player.memberId, Message("selectedCard")
                                     .addInt(static_cast<std::int32_t>(card))
                                     .addInt(number)
                                     .addBool(accepted)
                                     .addInt(accepted ? stockTotal(player) : -1)
                                     .addInt(turn));
}

void BingoRoom::cover(Player& player, std::size_t card, int number, const Message& message) {
    BingoCard& c = player.cards[card];
    int cell = c.cellOf(number);
    // Panda cards have no free centre: theirs is daubed like any cell.
    const bool freeCentre = cell == kCentreCell && m_config.kind != "pandaJam";
    if (cell < 0 || !(freeCentre || c.coverable.count(number) || c.daubed.test(static_cast<std::size_t>(cell)))) {
        reject(player, message, "no power-up of this round named " + std::to_string(number) + " for this card");
        return;
    }
    c.coverable.erase(number);
    daub(player, c, cell, true);
}

void BingoRoom::changeNumber(Player& player, std::size_t card, int column, int row, int number,
                             const Message& message) {
    BingoCard& c = player.cards[card];
    int cell = (column - 1) * 5 + (row - 1);
    auto pending = c.pendingChanges.find(cell);
    if (pending == c.pendingChanges.end() || pending->second != number) {
        reject(player, message, "not the randomizer's result for this cell");
        return;
    }
    c.pendingChanges.erase(pending);
    c.numbers[static_cast<std::size_t>(cell)] = number;
    // The client covers a cell whose new number was called already: a new
    // daub, whatever covered the cell's old number.
    c.daubed.reset(static_cast<std::size_t>(cell));
    if (m_isCalled.test(static_cast<std::size_t>(number))) daub(player, c, cell);
}

std::string BingoRoom::claimList(Player& player, const BingoCard& card) {
    // A panda card is won by its two free pandas, named by their columns.
    if (m_config.kind == "pandaJam" && !player.bot) {
        if (!pandasFree(player, card)) return "";
        return std::to_string(card.panda->pandaColumn(0)) + "," + std::to_string(card.panda->pandaColumn(1));
    }
    // A puppies card is won by daubs that join its pet to its house.
    if (m_config.kind == "puppies" && !player.bot) {
        if (!card.petRows) return "";
        return petPath(card.daubed, card.petRows->first, card.petRows->second);
    }
    return completeList(card);
}

std::string BingoRoom::completeList(const BingoCard& card) const {
    if (!m_patterns) return "";
    if (m_config.kind == "pattern") {
        if (card.patternId < 0) return "";
        return m_patterns->completeList(card.daubed, static_cast<std::size_t>(card.patternId));
    }
    return m_patterns->completeList(card.daubed);
}

void BingoRoom::claim(Player& player, std::size_t card) {
    BingoCard& c = player.cards[card];
    // The card takes no extra balls after the round, as its client gives it none.
    c.claimed = true;
    std::string list = m_phase == Phase::Playing && !c.won && !player.ended ? claimList(player, c) : "";
    std::string given; // the item the bingo itself gives the player
    if (!list.empty()) {
        c.won = true;
        m_winners.push_back(player.userId + "&" + player.name + "&" + std::to_string(card) + "&" +
                            (player.bot ? "1" : "0"));
        m_bingosLeft = std::max(0, m_bingosLeft - 1);
        // The client counts the confirmed bingo in its record.
        if (!player.bot) {
            // The bingo's records stand or fall together.
            Transaction records(m_context.db);
            m_context.ledger.record(player.userId, "claim", Ledger::kBingos, 1);
            // The weekly bar's team total is the service's count of them.
            recordWeekBingo(m_context.db, player.userId, m_context.nowMs());
            // A bingo in the surprise room counts towards its quest's medals,
            // by its shape too; its rows and corners join the summary's counters.
            countBingoShapes(player, list, c);
            countConfirmedBingo(m_context.db, player.userId,
                                {.room = std::atoll(m_config.roomId.c_str()),
                                 .nowMs = m_context.nowMs(),
                                 .powerUps = player.powerUpsUsed(),
                                 .singleCover = player.usedThisRound.count("single_cover") != 0,
                                 .doubleCover = player.usedThisRound.count("double_cover") != 0});
            // The balls the summary's "BingoBeforeBall" reads: those called
            // when the round's first bingo of the player's was confirmed.
            if (player.ballsBeforeBingo == 0) player.ballsBeforeBingo = static_cast<std::int64_t>(m_called.size());
            // The item the card hid is won with its bingo.
            given = recordWonItem(player, card);
            if (given.empty()) given = recordJewel(player);
            records.commit();
        }
        earnClaim(player);
        broadcast(Message("bingo").addString(rt::joinText(m_winners, ",")));
        updateCounters();
        if (m_scripted) scriptedBingo(player);
    }
    if (!player.bot)
        m_host.send(player.memberId, Message("bingoConfirm")
                                         .addInt(static_cast<std::int32_t>(card))
                                         .addBool(!list.empty())
                                         .addString(list)
                                         .addString(given));
}

void BingoRoom::prebingo(Player& player, std::size_t card) {
    const BingoCard& c = player.cards[card];
    const std::string list = m_phase == Phase::Playing && !c.won ? claimList(player, c) : "";
    m_host.send(player.memberId,
                Message("prebingoConfirm").addInt(static_cast<std::int32_t>(card)).addBool(!list.empty()).addString(list));
}

void BingoRoom::startEndPath(Player& player, std::size_t card) {
    // Drawn once per card of the round: a repeated request gets the same answer.
    std::mt19937_64 rng = cardRandom(player, card, 2);
    const int startRow = drawBetween(rng, 0, 4), endRow = drawBetween(rng, 0, 4), pet = drawBetween(rng, 0, 11);
    BingoCard& c = player.cards[card];
    const bool placed = c.petRows.has_value();
    c.petRows = std::pair{startRow, endRow};
    c.pet = pet;
    if (!placed) placePetItem(player, c, card);
    const std::string path = std::to_string(startRow) + ",0," + std::to_string(endRow) + ",4";
    m_host.send(player.memberId,
                Message("startEndPath").addInt(static_cast<std::int32_t>(card)).addString(path).addInt(pet));
}

void BingoRoom::changePattern(Player& player, std::size_t card) {
    BingoCard& c = player.cards[card];
    int count = m_patterns ? static_cast<int>(m_patterns->entries().size()) : 0;
    if (m_config.kind != "pattern" || count == 0 || c.patternChanged) {
        if (c.patternChanged) reject(player, Message("changePattern"), "the card's pattern was changed this round");
        m_host.send(player.memberId, Message("changePattern").addInt(static_cast<std::int32_t>(card)).addInt(c.patternId));
        return;
    }
    int next = count == 1 ? 0 : (std::max(c.patternId, 0) + drawBetween(m_rng, 1, count - 1)) % count;
    c.patternId = next;
    c.patternChanged = true;
    m_host.send(player.memberId, Message("changePattern").addInt(static_cast<std::int32_t>(card)).addInt(next));
}

// --- Chat ----------------------------------------------------------------

void BingoRoom::chat(Player& player, const std::string& text, const Message& message) {
    std::map<std::string, double>& lastChat = m_config.lastChatByPlayer ? *m_config.lastChatByPlayer : m_ownChatTimes;
    if (auto last = lastChat.find(player.userId);
        last != lastChat.end() && nowMs() - last->second < m_settings.chatIntervalMs) {
        reject(player, message, "more than one line a second");
        return;
    }
    if (!validUtf8(text)) {
        reject(player, message, "a line that is not UTF-8");
        return;
    }
    std::string line = cleanChatLine(text, m_settings.chatMaxBytes);
    if (line.empty()) {
        reject(player, message, "an empty line");
        return;
    }
    lastChat[player.userId] = nowMs();
    // The client drops the first two characters of the sender id.
    broadcast(Message("chat").addString("ch" + player.userId).addString(player.name).addString(line).addString("-1"));
}

} // namespace gs
