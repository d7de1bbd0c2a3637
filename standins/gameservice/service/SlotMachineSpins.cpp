/*
 * Draws and settles slot machine spins against the player's vault and ledger. spin first checks
 * what can be refused early (a usable table, the pace, the level behind the bet), then opens one
 * transaction for the stake, the draw, the prize and the slot_spins row. The random source and the
 * engine are shared by all spins of this object, so each spin sets the engine's level and ends a
 * forced result itself. replayIntroduction reads the stored rows back, so the board and prize
 * texts must keep the form it parses.
 */
#include "standins/gameservice/service/SlotMachineSpins.h"

#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"
#include "runtime/data/XmlDocument.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/SpinPace.h"

namespace gs {

namespace {

// The machine's lines are played one at a time: a bet is one line's price.
constexpr std::int32_t kActiveLines = 1;
// The win chance of a player beyond every band, as the game keeps it.
constexpr double kWinChanceBeyondBands = 0.4;
// The first spin ever wins the first symbol on the first line.
constexpr std::int32_t kIntroductionSymbol = 1;
constexpr std::int32_t kIntroductionLine = 1;
// Names the once-only ledger entry that marks the introduction as drawn; with another text,
// players who had theirs would no longer be recognised.
constexpr const char* kIntroductionCause = "slot machine introduction";

rt::XmlNode rootOf(const rt::XmlDocumentPtr& document) { return document ? document->root() : rt::XmlNode(); }

// Writes the ids reel by reel, so the nine cells split back as reel i / 3 and row i % 3: the cell
// at index 5 is reel 1, row 2.
std::string boardText(const bonus::SlotMachineEngine::Board& board) {
    std::string text;
    for (const auto& reel : board)
        for (std::int32_t id : reel) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// A free spin is a kind of win and not a kind of prize, so the win is looked at first.
const char* prizeName(const bonus::SlotWin& win, const bonus::SlotPrize& prize) {
    if (win.kind == bonus::SlotWin::Kind::FreeSpin) return "freeSpin";
    switch (prize.kind) {
    case bonus::SlotPrize::Kind::Coins: return "coins";
    case bonus::SlotPrize::Kind::Tickets: return "tickets";
    case bonus::SlotPrize::Kind::PowerUp: return "powerUp";
    case bonus::SlotPrize::Kind::None: break;
    }
    return "none";
}

} // namespace

SlotMachineSpins::SlotMachineSpins(const std::string& payTableXml, const std::string& payLinesXml, std::uint64_t seed)
    : m_random(seed != 0 ? seed : bonus::RandomSource::entropySeed()), m_engine(m_random) {
    load(payTableXml, payLinesXml);
}

// An empty text is passed on as an empty root, and ready() then tells whether the engine can draw
// with what it was given.
bool SlotMachineSpins::load(const std::string& payTableXml, const std::string& payLinesXml) {
    const rt::XmlDocumentPtr table = payTableXml.empty() ? nullptr : rt::XmlDocument::parse(payTableXml, "paytable").document;
    const rt::XmlDocumentPtr lines = payLinesXml.empty() ? nullptr : rt::XmlDocument::parse(payLinesXml, "paylines").document;
    std::vector<std::string> notes;
    m_engine.load(rootOf(table), rootOf(lines), &notes);
    for (const std::string& note : notes) rt::debugOut("game service: " + note);
    if (m_engine.ready() && m_engine.paylines().empty())
        rt::debugOut("game service: the slot machine has no pay line; it draws no spin");
    return ready();
}

// Needs ready(), as it reads the engine's tables and first pay line unchecked. With a stored level
// of 3, a reachable level of 12 and band limits 5, 10 and 15, it tries levels 3, 5, 10 and 12; if
// 10 and 12 both cost the bet, 12 is taken for its higher band.
std::optional<std::int32_t> SlotMachineSpins::levelForBet(std::int64_t bet, std::size_t lowest,
                                                          std::size_t reachable) const {
    const bonus::SlotTables& tables = *m_engine.tables();
    const bonus::PayLine& first = m_engine.paylines().front();
    const auto most = static_cast<std::int32_t>(std::min<std::size_t>(reachable, INT32_MAX));
    // Capped so that a stored level above the reachable one does not widen the search.
    const auto least = static_cast<std::int32_t>(std::min<std::size_t>(lowest, static_cast<std::size_t>(most)));
    // The stored level, each band's last level above it that the player may
    // have reached, and the highest it may have reached. A band the player's
    // experience is past bets nothing: its prizes cost fewer coins.
    std::vector<std::int32_t> levels{least};
    for (std::int32_t limit : tables.levels)
        if (limit > least && limit <= most) levels.push_back(limit);
    levels.push_back(most);
    std::optional<std::int32_t> found;
    for (std::int32_t level : levels)
        if (tables.linePrice(first, level) == bet) {
            // A level beyond the bands has no band and counts as the highest, so it replaces an
            // earlier find; a find without a band is kept against a level that has one.
            const auto band = tables.band(level), was = found ? tables.band(*found) : std::nullopt;
            if (!found || !band || (was && *band >= *was)) found = level;
        }
    return found;
}

std::int64_t SlotMachineSpins::freeSpinsOwed(ServiceContext& context, const std::string& userId) const {
    return context.ledger.allowance(userId, Ledger::kSlotFreeSpins);
}

// The win is worked out again from the recorded board, but the prize is taken from the row, since
// drawing it anew would use the random source and could give another one.
SlotSpin SlotMachineSpins::replayIntroduction(ServiceContext& context, const std::string& userId) const {
    SlotSpin spin;
    spin.balance = context.vault.coins(userId);
    // The introduction is the player's first spin drawn.
    auto row = context.db.prepare("SELECT board, prize, amount FROM slot_spins WHERE user = ? ORDER BY rowid LIMIT 1");
    row.bind(1, userId);
    const bonus::SlotTables& tables = *m_engine.tables();
    const std::vector<std::string> cells = row.step() ? rt::splitText(row.text(0), ",") : std::vector<std::string>{};
    bonus::SlotLabels labels;
    // A missing row, a wrong number of cells or an id the present pay table does not know makes
    // the board unusable; load may have brought in another table since the draw.
    bool whole = cells.size() == 9;
    for (std::size_t i = 0; whole && i < cells.size(); ++i) {
        const auto id = bonus::wholeNumber(cells[i]);
        const bonus::PayTable* symbol = id ? tables.symbolById(*id) : nullptr;
        whole = symbol != nullptr;
        if (!whole) break;
        spin.board[i / 3][i % 3] = *id;
        labels[i / 3][i % 3] = symbol->symbol;
    }
    if (!whole) {
        // Drops the cells already filled in, so that the refusal carries an empty board.
        spin = SlotSpin{};
        spin.balance = context.vault.coins(userId);
        spin.refusal = "the slot machine's introduction is not on record";
        return spin;
    }
    spin.win = bonus::checkWin(labels, m_engine.paylines(), kActiveLines);
    const std::vector<std::string> prize = rt::splitText(row.text(1), " ");
    const std::string kind = prize.empty() ? "" : prize.front();
    if (spin.win.kind == bonus::SlotWin::Kind::Prize) {
        spin.prize.kind = kind == "coins" ? bonus::SlotPrize::Kind::Coins
                          : kind == "tickets" ? bonus::SlotPrize::Kind::Tickets
                          : kind == "powerUp" ? bonus::SlotPrize::Kind::PowerUp
                                              : bonus::SlotPrize::Kind::None;
        spin.prize.amount = row.integer(2);
        if (spin.prize.kind == bonus::SlotPrize::Kind::PowerUp) spin.prize.powerUpId = prize.size() > 1 ? prize[1] : "";
        // A row that paid nothing must not be shown with a winning line.
        if (spin.prize.kind == bonus::SlotPrize::Kind::None) spin.win = bonus::SlotWin{};
    }
    rt::debugOut("game service: the slot machine's introduction is shown again to " + userId);
    return spin;
}

SlotSpin SlotMachineSpins::spin(ServiceContext& context, const std::string& userId, std::int64_t bet, bool firstUse) {
    SlotSpin spin;
    spin.balance = context.vault.coins(userId);
    if (!ready()) {
        spin.refusal = "the slot machine has no usable pay table";
        return spin;
    }
    // Comes before the pace check, so a client asking again right away gets its introduction and
    // not a refusal.
    if (firstUse && context.ledger.recordedOnce(userId, kIntroductionCause, Ledger::kSlotFreeSpins))
        return replayIntroduction(context, userId);
    if (lastSpinStillTurning(context, "slot_spins", userId)) {
        spin.refusal = "the reels of the last spin are still turning";
        return spin;
    }
    auto record = context.objects.load("PlayerObjects", userId);
    const DbObject* data = record ? record->props.getObject("data") : nullptr;
    const std::size_t reachable = context.ledger.reachableLevel(userId, data, context.grants);
    const std::optional<std::int32_t> level = levelForBet(bet, Ledger::storedLevel(data, context.grants), reachable);
    if (!level) {
        spin.refusal = "the slot machine bets no " + std::to_string(bet) + " coins at the player's level";
        return spin;
    }
    Transaction transaction(context.db);
    Ledger& ledger = context.ledger;
    // Entered with an amount of 0, as the introduction is free by itself; the short circuit below
    // keeps it from using up a free spin the player has won.
    const bool introduction = ledger.recordOnce(userId, kIntroductionCause, Ledger::kSlotFreeSpins, 0);
    const bool free = introduction || ledger.spend(userId, Ledger::kSlotFreeSpins, 1);
    spin.charged = free ? 0 : bet;
    try {
        if (spin.charged > 0) context.vault.debit(userId, spin.charged, "Slot Machine Bet Amount", context.nowMs());
    } catch (const ServiceError& e) {
        // Too few coins is an answer to the player; other errors leave the method before the
        // commit.
        if (e.code != ErrorCode::NotEnoughCoins) throw;
        spin.refusal = "the bet is beyond the balance";
        spin.charged = 0;
        return spin;
    }
    m_engine.winPercent = kWinChanceBeyondBands;
    m_engine.setLevel(*level);
    if (introduction) m_engine.force(kIntroductionSymbol, kIntroductionLine);
    m_engine.generateResult(kActiveLines);
    // Ended before the next spin, which uses the same engine and must draw freely.
    m_engine.endForce();
    spin.board = m_engine.result;

    const bonus::SlotTables& tables = *m_engine.tables();
    // checkWin works on symbol names, while the engine's result holds ids.
    bonus::SlotLabels labels;
    for (std::size_t reel = 0; reel < 3; ++reel)
        for (std::size_t row = 0; row < 3; ++row) {
            const bonus::PayTable* symbol = tables.symbolById(spin.board[reel][row]);
            labels[reel][row] = symbol ? symbol->symbol : "";
        }
    spin.win = bonus::checkWin(labels, m_engine.paylines(), kActiveLines);
    if (spin.win.kind == bonus::SlotWin::Kind::FreeSpin) {
        // Booked now and taken by spend in a later spin, which is then charged nothing.
        ledger.record(userId, "slot machine free spin", Ledger::kSlotFreeSpins, 1);
    } else if (spin.win.kind == bonus::SlotWin::Kind::Prize) {
        // Uses the level the bet was matched to, so stake and prize come from the same band; for n
        // choices the index is drawn from 0 to n - 1.
        spin.prize = bonus::prizeOf(spin.win.symbol, tables, *level, [this](std::size_t n) {
            return static_cast<std::size_t>(m_random.between(0, static_cast<std::int64_t>(n) - 1));
        });
        const std::int64_t amount = spin.prize.amount;
        switch (spin.prize.kind) {
        case bonus::SlotPrize::Kind::Coins:
            if (amount > 0) context.vault.credit(userId, amount, "SlotMachine", context.nowMs());
            break;
        case bonus::SlotPrize::Kind::Tickets: ledger.record(userId, "slot machine", Ledger::kTickets, amount); break;
        case bonus::SlotPrize::Kind::PowerUp:
            ledger.record(userId, "slot machine", Ledger::powerUp(spin.prize.powerUpId), 1);
            break;
        case bonus::SlotPrize::Kind::None: break;
        }
    }
    // A power-up is stored as its kind, a space and its id, which replayIntroduction splits at the
    // space; the row order decides which spin it takes for the introduction.
    context.db.prepare("INSERT INTO slot_spins(user, time_ms, charged, board, prize, amount) VALUES(?, ?, ?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, context.nowMs())
        .bind(3, spin.charged)
        .bind(4, boardText(spin.board))
        .bind(5, std::string(prizeName(spin.win, spin.prize)) +
                     (spin.prize.powerUpId.empty() ? "" : " " + spin.prize.powerUpId))
        .bind(6, spin.prize.amount)
        .run();
    transaction.commit();
    // Read again because the debit and a coin prize may have moved the balance since the start.
    spin.balance = context.vault.coins(userId);
    return spin;
}

const char* slotPrizeName(const SlotSpin& spin) { return prizeName(spin.win, spin.prize); }

} // namespace gs
