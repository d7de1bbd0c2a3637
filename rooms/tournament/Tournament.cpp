/*
 * Keeps the daily tournament's state inside one JSON object of the save and derives from it what
 * the player may do next. Reads take a fresh copy through record() and turn missing or damaged
 * values into 0, and writes put the whole object back and ask for a save. The day's start is the
 * pivot: it names the table of today's scores, decides which tables are old and sets the next
 * rollover. It therefore has to be stored before old rounds are cleared or scores are written.
 * Nothing is cached between calls, so the save is the one source of truth.
 */
#include "rooms/tournament/Tournament.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "service/StoredCounter.h"

namespace rooms {

namespace {

std::string roundKey(int round) { return "round_" + std::to_string(round); }

// A stored number too large to stand for a counter (a damaged save) is none.
bool plausible(const nlohmann::json& stored) {
    // The bound lies below 2^53, where a double still holds whole numbers exactly, and far inside
    // the 64-bit range, so later conversions are well defined.
    if (!stored.is_number()) return false;
    const double value = stored.get<double>();
    return std::isfinite(value) && std::fabs(value) < 9.0e15;
}

} // namespace

// Callers get a copy, so a change counts only once it is passed back to setAttribute(). An
// attribute that is no object reads as an empty one, which lets the writers start afresh.
nlohmann::json Tournament::record() const {
    nlohmann::json t = m_save.attribute(ATTRIBUTE);
    return t.is_object() ? t : nlohmann::json::object();
}

// A stored counter out of the int range (a damaged save) reads as 0.
int Tournament::counter(const char* field) const {
    const nlohmann::json t = record();
    const auto it = t.find(field);
    if (it == t.end() || !plausible(*it)) return 0;
    const std::int64_t value = svc::counterValue(*it);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

// A plain counter: a whole number in the int range, else 0.
int Tournament::plain(const char* field) const {
    const nlohmann::json t = record();
    const auto it = t.find(field);
    if (it == t.end() || !plausible(*it)) return 0;
    const double value = it->get<double>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

int Tournament::currentRound() const { return counter("currentRound"); }
int Tournament::totalRounds() const { return counter("totalRounds"); }
int Tournament::extraRound() const { return counter("extraRound"); }
int Tournament::countOfRounds() const { return counter("countOfRounds"); }

// Reads, changes and writes back the whole object. A copy taken before this call is stale
// afterwards, and writing it back would undo the change.
void Tournament::store(const char* field, nlohmann::json value) {
    nlohmann::json t = record();
    t[field] = std::move(value);
    m_save.setAttribute(ATTRIBUTE, std::move(t));
    m_save.requestSave();
}

void Tournament::setCurrentRound(int round) { store("currentRound", svc::storedCounter(round)); }
void Tournament::setCountOfRounds(int rounds) { store("countOfRounds", svc::storedCounter(rounds)); }
void Tournament::setTotalRounds(int rounds) { store("totalRounds", svc::storedCounter(rounds)); }
void Tournament::setExtraRound(int rounds) { store("extraRound", svc::storedCounter(rounds)); }
int Tournament::showYesterday() const { return plain("showYesterday"); }
void Tournament::setShowYesterday(int shown) { store("showYesterday", shown); }
int Tournament::freeExtraRound() const { return plain("freeextraRound"); }
void Tournament::setFreeExtraRound(int rounds) { store("freeextraRound", rounds); }

// The clamp matters after a refund: with 6 rounds allowed and the sixth started,
// revokeExtraRound() lowers the total to 5 while currentRound stays 6, and the difference would be
// -1.
int Tournament::roundsRemaining() const { return std::max(0, totalRounds() - currentRound()); }

// With 5 of 5 rounds used and no extra one, the offer is BuyExtra. addExtraRound() makes it 6
// allowed and 1 extra, which gives Normal; once the sixth is used the extra count is no longer 0,
// so the answer is Wait.
TournamentEntry Tournament::entryState() const {
    if (roundsRemaining() > 0) return TournamentEntry::Normal;
    return extraRound() == 0 ? TournamentEntry::BuyExtra : TournamentEntry::Wait;
}

// Both counters move together: the total opens the round, and the extra count stops a further
// offer once it is used.
void Tournament::addExtraRound() {
    setExtraRound(extraRound() + 1);
    setTotalRounds(totalRounds() + 1);
}

bool Tournament::takeFreeExtraRound() {
    if (freeExtraRound() <= 0) return false;
    addExtraRound();
    // The grant is cleared, not counted down: a stored 3 adds one round and leaves 0.
    setFreeExtraRound(0);
    return true;
}

// The two limits are tested separately, so a total already at TOTAL_ROUNDS stays there even when
// the extra count still drops. The current round is left alone.
void Tournament::revokeExtraRound() {
    if (extraRound() > 0) setExtraRound(extraRound() - 1);
    if (totalRounds() > TOTAL_ROUNDS) setTotalRounds(totalRounds() - 1);
}

std::int64_t Tournament::dayStart(std::int64_t serverSeconds) {
    // The double modulo rounds down for negative times too, where a plain % would round toward
    // zero. For 100000 the remainder is 13600, the date starts at 86400 and the result is 115200,
    // which here lies later than the given moment.
    const std::int64_t date = serverSeconds - ((serverSeconds % DAY) + DAY) % DAY;
    return date + 8 * 3600;
}

void Tournament::init(std::int64_t serverSeconds, const TournamentRules& rules) {
    // Has to come first, since deleteOldRounds() reads the stored day to tell old tables from
    // today's.
    store("todayTime", dayStart(serverSeconds));
    deleteOldRounds(false, rules);
}

void Tournament::deleteOldRounds(bool forceClear, const TournamentRules& rules) {
    nlohmann::json t = record();
    const std::int64_t today = todayTime();
    bool deleted = false;
    for (auto it = t.begin(); it != t.end();) {
        const std::string& key = it.key();
        // Only keys that begin with "r_" are day tables; counters and stamps in the same object
        // are passed over.
        if (key.rfind("r_", 0) != 0) {
            ++it;
            continue;
        }
        // A key whose digits are no number reads as day 0.
        std::int64_t day = 0;
        const char* first = key.data() + 2;
        const char* last = key.data() + key.size();
        const auto [end, ec] = std::from_chars(first, last, day);
        // Trailing characters count as a failure too, so "r_12x" becomes day 0 and is removed as
        // old once a real day is set.
        if (ec != std::errc() || end != last) day = 0;
        if (day < today || forceClear) {
            it = t.erase(it);
            deleted = true;
        } else {
            ++it;
        }
    }
    // Written back before the setters below, which read the record anew; written after them, this
    // copy would bring the old counters back. The setters also request the save.
    if (deleted) m_save.setAttribute(ATTRIBUTE, t);
    // A restart within the same day finds no older table and keeps its counters. A total of 0
    // means no day has been set up yet, so the counters are filled in even though nothing was
    // removed.
    if (!deleted && totalRounds() != 0) return;
    setTotalRounds(rules.totalRounds);
    setCurrentRound(0);
    setShowYesterday(0);
    setExtraRound(0);
    setTomorrowTime(today + DAY);
}

// A stamp of 0 means no rollover is scheduled, so it is never due. A rollover at 201600 that
// resets the counters moves the stamp to 288000, and the same moment is not due again.
bool Tournament::rolloverDue(std::int64_t serverSeconds) const {
    const std::int64_t tomorrow = tomorrowTime();
    return tomorrow > 0 && serverSeconds >= tomorrow;
}

void Tournament::rollOver(std::int64_t serverSeconds, const TournamentRules& rules) {
    store("todayTime", dayStart(serverSeconds));
    deleteOldRounds(true, rules);
}

std::int64_t Tournament::dayScore() const {
    std::int64_t total = 0;
    // Extra rounds are included because they raise totalRounds. Scores of 300, 0 and 450 give 750;
    // a negative score is left out instead of lowering the sum.
    for (int r = totalRounds(); r >= 1; --r) {
        const std::int64_t score = getTodayRounds(r);
        if (score >= 0) total += score;
    }
    return total;
}

std::string Tournament::rankingId(const RankingIdentity& who) {
    std::string id = who.socialConnected ? "fb" + who.userId : "mb" + who.deviceId;
    // The later assignment wins: a site account beats the guest id, and both beat the prefixed
    // ids. User 42 connected to the network is "fb42", a web guest with that id is "42", and off
    // the standalone page neither override applies.
    if (who.standaloneWeb) {
        if (who.webGuest) id = who.userId;
        if (!who.siteAccount.empty()) id = who.siteAccount;
    }
    return id;
}

std::string Tournament::rankingName(const std::string& fullName) {
    const auto blank = fullName.find(' ');
    if (blank == std::string::npos) return fullName;
    std::string name = fullName.substr(0, blank);
    const auto second = fullName.find(' ', blank + 1);
    // The second word ends at the next blank or at the end of the name. A trailing blank or two
    // blanks in a row make it empty, and then the first word stands alone without an initial.
    const std::string next = fullName.substr(blank + 1, second == std::string::npos ? std::string::npos : second - blank - 1);
    if (next.empty()) return name;
    // The initial is the whole first character, however many bytes it takes.
    std::size_t len = 1;
    while (len < next.size() && (static_cast<unsigned char>(next[len]) & 0xC0) == 0x80) ++len;
    // UTF-8 continuation bytes carry the top bits 10, so the loop above takes them along with the
    // lead byte; cutting at one byte would leave an accented initial as invalid text.
    return name + " " + next.substr(0, len) + ".";
}

// A missing, negative or damaged stamp reads as 0.
std::int64_t Tournament::dayStamp(const char* field) const {
    const nlohmann::json t = record();
    const auto it = t.find(field);
    if (it == t.end() || !it->is_number()) return 0;
    const double value = it->get<double>();
    // Checked before the cast, because converting a double outside the 64-bit range is undefined.
    // Callers take 0 as no stamp.
    if (!std::isfinite(value) || value < 0 || value > 9.0e15) return 0;
    return static_cast<std::int64_t>(value);
}

std::int64_t Tournament::todayTime() const { return dayStamp("todayTime"); }
std::int64_t Tournament::tomorrowTime() const { return dayStamp("tomorrowTime"); }
void Tournament::setTomorrowTime(std::int64_t seconds) { store("tomorrowTime", seconds); }

// The prefix and the plain decimal number must match what deleteOldRounds() parses, or today's
// table would be read as day 0.
std::string Tournament::todayKey() const { return "r_" + std::to_string(todayTime()); }

void Tournament::openToday() {
    nlohmann::json t = record();
    const std::string day = todayKey();
    // An existing table is kept, so reopening the screen does not lose scores; a value that is no
    // object is replaced.
    if (t.contains(day) && t[day].is_object()) return;
    t[day] = nlohmann::json::object();
    m_save.setAttribute(ATTRIBUTE, std::move(t));
    m_save.requestSave();
}

void Tournament::saveTodayRounds(std::int64_t score) {
    nlohmann::json t = record();
    const std::string day = todayKey();
    if (!t.contains(day) || !t[day].is_object()) t[day] = nlohmann::json::object();
    // The score is filed under the round number current at this moment, so it must be saved before
    // the counter moves on. A second save in the same round overwrites the first.
    t[day][roundKey(currentRound())] = svc::storedCounter(score);
    m_save.setAttribute(ATTRIBUTE, std::move(t));
    m_save.requestSave();
}

std::int64_t Tournament::getTodayRounds(int round) const {
    const nlohmann::json t = record();
    const auto day = t.find(todayKey());
    // A round not played (or abandoned before its score) counts 0.
    if (day == t.end() || !day->is_object()) return 0;
    const auto stored = day->find(roundKey(round));
    if (stored == day->end() || !plausible(*stored)) return 0;
    return svc::counterValue(*stored);
}

} // namespace rooms
