#include "rooms/tournament/Tournament.h"

#include <cmath>
#include <limits>

#include "service/StoredCounter.h"

namespace rooms {

namespace {

std::string roundKey(int round) { return "round_" + std::to_string(round); }

// A stored number too large to stand for a counter (a damaged save) is none.
bool plausible(const nlohmann::json& stored) {
    if (!stored.is_number()) return false;
    const double value = stored.get<double>();
    return std::isfinite(value) && std::fabs(value) < 9.0e15;
}

} // namespace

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

int Tournament::currentRound() const { return counter("currentRound"); }
int Tournament::totalRounds() const { return counter("totalRounds"); }
int Tournament::extraRound() const { return counter("extraRound"); }
int Tournament::countOfRounds() const { return counter("countOfRounds"); }

void Tournament::store(const char* field, nlohmann::json value) {
    nlohmann::json t = record();
    t[field] = std::move(value);
    m_save.setAttribute(ATTRIBUTE, std::move(t));
    m_save.requestSave();
}

void Tournament::setCurrentRound(int round) { store("currentRound", svc::storedCounter(round)); }
void Tournament::setCountOfRounds(int rounds) { store("countOfRounds", svc::storedCounter(rounds)); }

// A missing, negative or damaged stamp reads as 0.
std::int64_t Tournament::dayStamp(const char* field) const {
    const nlohmann::json t = record();
    const auto it = t.find(field);
    if (it == t.end() || !it->is_number()) return 0;
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < 0 || value > 9.0e15) return 0;
    return static_cast<std::int64_t>(value);
}

std::int64_t Tournament::todayTime() const { return dayStamp("todayTime"); }
std::int64_t Tournament::tomorrowTime() const { return dayStamp("tomorrowTime"); }
void Tournament::setTomorrowTime(std::int64_t seconds) { store("tomorrowTime", seconds); }

std::string Tournament::todayKey() const { return "r_" + std::to_string(todayTime()); }

void Tournament::saveTodayRounds(std::int64_t score) {
    nlohmann::json t = record();
    const std::string day = todayKey();
    if (!t.contains(day) || !t[day].is_object()) t[day] = nlohmann::json::object();
    t[day][roundKey(currentRound())] = svc::storedCounter(score);
    m_save.setAttribute(ATTRIBUTE, std::move(t));
    m_save.requestSave();
}

std::int64_t Tournament::getTodayRounds(int round) const {
    const nlohmann::json t = record();
    const auto day = t.find(todayKey());
    if (day == t.end() || !day->is_object()) return -1;
    const auto stored = day->find(roundKey(round));
    if (stored == day->end() || !plausible(*stored)) return -1;
    return svc::counterValue(*stored);
}

} // namespace rooms
