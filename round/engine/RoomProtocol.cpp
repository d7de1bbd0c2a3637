/*
 * Builds the messages sent to the room and turns received ones into plain structs. The readers for
 * whole messages rest on intField, textField and boolField, and give nothing as soon as one
 * required field is absent or of the wrong type, so a caller does not see a half-filled struct.
 * Fields that a service may leave out get a default or stay empty instead. Packed text is taken
 * apart by separate functions, some used inside the readers and some left to the caller. Nothing
 * here keeps state, so the functions can be called in any order.
 */
#include "round/engine/RoomProtocol.h"

#include <charconv>
#include <limits>

#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {
// Keeps a negative value from wrapping when it is sent unsigned: -1 goes out as 0, not as
// 4294967295.
std::uint32_t asUnsigned(int v) { return v < 0 ? 0u : static_cast<std::uint32_t>(v); }
} // namespace

std::string roomTypeName(int roomId) { return "Bingo_R" + std::to_string(roomId) + kVersionServer; }

// Room 3 at second 1000 gives "Bingo_R3_1000"; the version suffix of the type name is not part of
// it.
std::string newInstanceId(int roomId, std::int64_t serverSeconds) {
    return "Bingo_R" + std::to_string(roomId) + "_" + std::to_string(serverSeconds);
}

namespace msg {
// A signed field: a negative count would go out as it is, unlike the card indexes below, which
// asUnsigned raises to 0.
gs::Message buy(int cardsAdded) { return gs::Message("buy").addInt(cardsAdded); }
gs::Message userEnds() { return gs::Message("userEnds"); }
gs::Message cardNumbers(int card) { return gs::Message("cardNumbers").addUInt(asUnsigned(card)); }
gs::Message randomSeed() { return gs::Message("randomSeed"); }
// The turn links a daub to its place in the client's queue: readSelectedCard expects one as the
// last field of the answer.
gs::Message cardNumberSelect(int card, int number, const std::string& special, int turn) {
    return gs::Message("cardNumberSelect")
        .addUInt(asUnsigned(card))
        .addUInt(asUnsigned(number))
        .addString(special)
        .addInt(turn);
}
gs::Message cardNumberCover(int card, int number) {
    return gs::Message("cardNumberCover").addUInt(asUnsigned(card)).addUInt(asUnsigned(number));
}
gs::Message changeCardNumber(int card, int column, int row, int number) {
    return gs::Message("changeCardNumber")
        .addUInt(asUnsigned(card))
        .addUInt(asUnsigned(column))
        .addUInt(asUnsigned(row))
        .addUInt(asUnsigned(number));
}
gs::Message bingo(int card) { return gs::Message("bingo").addUInt(asUnsigned(card)); }
gs::Message prebingo(int card) { return gs::Message("prebingo").addUInt(asUnsigned(card)); }
gs::Message extraBalls(int count) { return gs::Message("extraBalls").addInt(count); }
gs::Message requestPowerUp(int turn) { return gs::Message("requestPowerUp").addInt(turn); }
gs::Message activePowerUp(const std::string& id, int column, int turn) {
    return gs::Message("activePowerUp").addString(id).addInt(column).addInt(turn);
}
// Same fields in the same order as activePowerUp; only the type differs, and readPowerUpAnswer
// reads the answers to both.
gs::Message activePowerUpCheat(const std::string& id, int column, int turn) {
    return gs::Message("activePowerUpCheat").addString(id).addInt(column).addInt(turn);
}
gs::Message updatePowerUps() { return gs::Message("updatePowerUps"); }
gs::Message chat(const std::string& text) { return gs::Message("chat").addString(text); }
gs::Message checkTimeLeft() { return gs::Message("checkTimeLeft"); }
gs::Message checkState() { return gs::Message("checkState"); }
gs::Message startEndPath(int card) { return gs::Message("startEndPath").addUInt(asUnsigned(card)).addBool(false); }
gs::Message changePattern(int card) { return gs::Message("changePattern").addUInt(asUnsigned(card)); }
} // namespace msg

// The strict reader: the entire text must be the number. "12" reads 12, while "12s", " 12" and
// "+12" read as nothing.
std::optional<int> parseWholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so p must have reached the end. A
    // number too large for int is reported through ec and not cut down.
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

// The lenient counterpart of parseWholeNumber: it skips leading blanks and tabs, takes either sign
// and ignores whatever follows the digits.
std::optional<int> leadingInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Points past the sign, so that a lone "-" leaves end equal to digits and reads as nothing.
    std::size_t digits = at + ((at < text.size() && (text[at] == '-' || text[at] == '+')) ? 1 : 0);
    std::size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == digits) return std::nullopt;
    long long value = 0;
    for (std::size_t i = digits; i < end; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so value cannot outgrow long long however long the text is.
        // "99999999999" reads 2147483647, and with a minus sign -2147483647.
        if (value > std::numeric_limits<int>::max()) {
            value = std::numeric_limits<int>::max();
            break;
        }
    }
    // At this point a digit was found, so text[at] exists and is either the sign or the first
    // digit.
    return static_cast<int>(text[at] == '-' ? -value : value);
}

std::optional<int> intField(const gs::Message& m, std::size_t index) {
    if (auto v = m.intAt(index)) return *v;
    // An unsigned value that does not fit an int reads as absent: 3000000000 gives nothing instead
    // of turning negative.
    if (auto u = m.uintAt(index); u && *u <= 0x7fffffffu) return static_cast<int>(*u);
    return std::nullopt;
}

std::optional<std::string> textField(const gs::Message& m, std::size_t index) { return m.stringAt(index); }
std::optional<bool> boolField(const gs::Message& m, std::size_t index) { return m.boolAt(index); }

// Keeps the order and the text form: "0,12,,45" gives {"12", "45"}. Whether an entry is a number
// is not checked.
std::vector<std::string> readCalledBalls(const std::string& text) {
    std::vector<std::string> out;
    for (std::string& entry : rt::splitText(text, ","))
        if (!entry.empty() && entry != "0") out.push_back(std::move(entry));
    return out;
}

std::optional<JoinState> readJoin(const gs::Message& m) {
    JoinState s;
    // The order of these pointers is the order of the fields on the wire, so a changed order would
    // put values into the wrong members without an error.
    int* ints[] = {&s.state, &s.waitTime, &s.cards, &s.waitTimeLeft, &s.bingosLeft, &s.players};
    for (std::size_t i = 0; i < 6; ++i) {
        auto v = intField(m, i);
        if (!v) return std::nullopt;
        *ints[i] = *v;
    }
    auto balls = textField(m, 6);
    if (!balls) return std::nullopt;
    s.calledBalls = readCalledBalls(*balls);
    // Being optional, this lets the same reader serve "checkState", which ends after the balls.
    s.roundId = textField(m, 7).value_or("");
    return s;
}

std::optional<std::vector<int>> readCardNumbers(const std::string& text) {
    auto parts = rt::splitText(text, ",");
    // Drops the one empty part behind a trailing comma, which writeCardNumbers puts there every
    // time.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    if (parts.size() != 25) return std::nullopt;
    std::vector<int> numbers;
    numbers.reserve(25);
    for (const std::string& p : parts) {
        auto n = parseWholeNumber(p);
        // One bad number refuses the whole card. Repeated numbers are not looked for.
        if (!n || *n < 1 || *n > 75) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

// Ends with a comma too: {5, 12} becomes "5,12,". readCardNumbers accepts that form.
std::string writeCardNumbers(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += std::to_string(n) + ",";
    return out;
}

std::optional<SelectedCard> readSelectedCard(const gs::Message& m) {
    // Field 2, between the number and the stock, is the bool read on the next line.
    auto card = intField(m, 0), number = intField(m, 1), stock = intField(m, 3), turn = intField(m, 4);
    auto accepted = boolField(m, 2);
    if (!card || !number || !accepted || !stock || !turn) return std::nullopt;
    return SelectedCard{*card, *number, *accepted, *stock, *turn};
}

std::optional<PowerUpAnswer> readPowerUpAnswer(const gs::Message& m) {
    auto id = textField(m, 0), results = textField(m, 1);
    auto accepted = boolField(m, 2);
    auto turn = intField(m, 3);
    if (!id || !results || !accepted || !turn) return std::nullopt;
    return PowerUpAnswer{*id, *results, *accepted, *turn};
}

std::optional<PowerUpGrant> readPowerUpGrant(const gs::Message& m) {
    auto id = textField(m, 0);
    auto turn = intField(m, 1);
    if (!id || !turn) return std::nullopt;
    return PowerUpGrant{*id, *turn};
}

std::optional<BingoConfirm> readBingoConfirm(const gs::Message& m) {
    auto card = intField(m, 0);
    auto valid = boolField(m, 1);
    auto patterns = textField(m, 2);
    if (!card || !valid || !patterns) return std::nullopt;
    // The item is optional, so a service that sends three fields still gets its bingo confirmed.
    return BingoConfirm{*card, *valid, rt::splitText(*patterns, "|"), textField(m, 3).value_or("")};
}

std::optional<RoundItems> readRoundItems(const gs::Message& m) {
    auto given = textField(m, 0);
    auto judged = textField(m, 1);
    if (!given || !judged) return std::nullopt;
    // Empty text means no keys and gives an empty list without being split, as in splitWinners and
    // readPowerUpResults.
    const auto keys = [](const std::string& text) {
        return text.empty() ? std::vector<std::string>{} : rt::splitText(text, ",");
    };
    return RoundItems{keys(*given), keys(*judged)};
}

std::optional<MegaCardTold> readMegaCard(const gs::Message& m) {
    auto card = intField(m, 0);
    // Read with uintAt because intField refuses values above 0x7fffffff, which would lose a part
    // whose top bit is set.
    auto part1 = m.uintAt(1), part2 = m.uintAt(2), part3 = m.uintAt(3);
    auto reward = textField(m, 4);
    if (!card || *card < 1 || !part1 || !part2 || !part3 || !reward) return std::nullopt;
    return MegaCardTold{*card, *part1, *part2, *part3, *reward};
}

std::vector<std::string> splitWinners(const std::string& text) {
    if (text.empty()) return {};
    return rt::splitText(text, ",");
}

std::optional<Winner> readWinner(const std::string& entry) {
    auto parts = rt::splitText(entry, "&");
    // Exactly four parts are needed, so a display name containing "&" makes the entry unreadable.
    // "id&name&2&1" gives card 2 and a bot; a last part other than "1" means no bot.
    if (parts.size() != 4) return std::nullopt;
    auto card = parseWholeNumber(parts[2]);
    if (!card || *card < 0 || *card > 3) return std::nullopt;
    return Winner{parts[0], parts[1], *card, parts[3] == "1"};
}

// Entries are returned as they came, "0" and empty ones included, because the position tells the
// card.
std::vector<std::string> readPowerUpResults(const std::string& text) {
    if (text.empty()) return {};
    return rt::splitText(text, ",");
}

// "17-0" and "17" both give 17. An unreadable first part gives 0, so 0 cannot be told apart from a
// failure.
int singleCoverNumber(const std::string& entry) {
    auto parts = rt::splitText(entry, "-");
    return parseWholeNumber(parts[0]).value_or(0);
}

std::optional<std::pair<int, int>> doubleCoverNumbers(const std::string& entry) {
    auto parts = rt::splitText(entry, "-");
    // "3-41" gives {3, 41}, while "3" and "3-41-5" give nothing. As "-" is the separator, negative
    // numbers cannot occur.
    if (parts.size() != 2) return std::nullopt;
    auto a = parseWholeNumber(parts[0]), b = parseWholeNumber(parts[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

std::optional<std::vector<int>> randomizerValues(const std::string& entry) {
    auto parts = rt::splitText(entry, "-");
    if (parts.size() != 25) return std::nullopt;
    std::vector<int> out;
    for (const std::string& p : parts) {
        auto n = parseWholeNumber(p);
        // Allows 0, unlike readCardNumbers, since a covered cell is sent as 0.
        if (!n || *n < 0 || *n > 75) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

std::optional<ChatLine> readChat(const gs::Message& m) {
    auto id = textField(m, 0), name = textField(m, 1), text = textField(m, 2), colour = textField(m, 3);
    if (!id || !name || !text || !colour) return std::nullopt;
    // "ab123" gives "123". An id of two characters or fewer gives "", which also keeps substr from
    // being asked for a start beyond the end.
    return ChatLine{id->size() > 2 ? id->substr(2) : std::string(), *name, *text, *colour};
}

std::optional<PandaBoard> readPandaBoard(const gs::Message& m) {
    auto card = intField(m, 0);
    auto colours = textField(m, 1);
    auto x1 = intField(m, 2), y1 = intField(m, 3), x2 = intField(m, 4), y2 = intField(m, 5);
    if (!card || !colours || !x1 || !y1 || !x2 || !y2) return std::nullopt;
    // A missing special panda stays empty, distinct from a sent "". Room::onPandaBoard relies on
    // this: it passes "" on to the world but stays silent when nothing was sent.
    return PandaBoard{*card, *colours, *x1, *y1, *x2, *y2, textField(m, 7)};
}

std::optional<PetPath> readPetPath(const std::string& text) {
    auto parts = rt::splitText(text, ",");
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        auto n = parseWholeNumber(parts[static_cast<std::size_t>(i)]);
        // Rows and columns run from 0 to 4. "0,2,4,2" is a path from row 0, column 2 to row 4,
        // column 2; a 5 anywhere refuses it all.
        if (!n || *n < 0 || *n > 4) return std::nullopt;
        v[i] = *n;
    }
    return PetPath{v[0], v[1], v[2], v[3]};
}

// Cannot fail, unlike the message readers: a key missing from the room data leaves state as "" and
// the counts at 0, so the instance can still be listed.
ListedInstance readListedInstance(const gs::RoomInfo& info) {
    ListedInstance out;
    out.id = info.id;
    out.onlineUsers = info.onlineUsers;
    auto text = [&](const char* key) {
        auto it = info.roomData.find(key);
        return it == info.roomData.end() ? std::string() : it->second;
    };
    out.state = text("state");
    out.waitTime = leadingInteger(text("waitTime")).value_or(0);
    out.bingosLeft = leadingInteger(text("bingosLeft")).value_or(0);
    return out;
}

} // namespace bingo::round
