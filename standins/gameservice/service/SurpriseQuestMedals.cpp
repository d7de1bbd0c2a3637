#include "standins/gameservice/service/SurpriseQuestMedals.h"

#include <algorithm>

#include "standins/gameservice/service/Ledger.h"

namespace gs {

namespace {

void ensureQuestTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS surprise_quest(user TEXT NOT NULL, version TEXT NOT NULL,"
            " kind TEXT NOT NULL, events INTEGER NOT NULL, paid INTEGER NOT NULL,"
            " PRIMARY KEY(user, version, kind))");
}

} // namespace

bool SurpriseQuest::isQuestRoom(const std::string& room) const {
    if (room.empty() || roomId.empty()) return false;
    if (proRoomOffsets.empty()) return room == roomId;
    // Ids are whole numbers; anything else names no room of the quest.
    if (room.find_first_not_of("0123456789") != std::string::npos || room.size() > 12) return false;
    const std::int64_t id = std::stoll(room);
    // The client's reading: a room at or past the offset is the pro copy
    // of the room that many ids below.
    return std::any_of(proRoomOffsets.begin(), proRoomOffsets.end(),
                       [&](std::int64_t offset) { return std::to_string(id >= offset ? id - offset : id) == roomId; });
}

std::int64_t countSurpriseQuest(Database& db, Ledger& ledger, const SurpriseQuest& quest, const std::string& userId,
                                const std::string& roomId, const std::string& kind, std::int64_t amount) {
    if (amount <= 0 || quest.kind.empty() || kind != quest.kind || !quest.isQuestRoom(roomId)) return 0;
    ensureQuestTable(db);
    std::int64_t events = 0, paid = 0;
    {
        auto q = db.prepare("SELECT events, paid FROM surprise_quest WHERE user = ? AND version = ? AND kind = ?");
        q.bind(1, userId).bind(2, quest.version).bind(3, kind);
        if (q.step()) {
            events = q.integer(0);
            paid = q.integer(1);
        }
    }
    events += amount;
    // A version pays at most its playable count of completions, whatever
    // the count reaches afterwards.
    const std::int64_t completions = std::min(events / std::max<std::int64_t>(1, quest.target), quest.playableCount);
    const std::int64_t newly = std::max<std::int64_t>(0, completions - paid);
    db.prepare("INSERT INTO surprise_quest(user, version, kind, events, paid) VALUES(?, ?, ?, ?, ?)"
               " ON CONFLICT(user, version, kind) DO UPDATE SET events = excluded.events, paid = excluded.paid")
        .bind(1, userId)
        .bind(2, quest.version)
        .bind(3, kind)
        .bind(4, events)
        .bind(5, paid + newly)
        .run();
    const std::int64_t medals = newly * quest.reward;
    if (medals > 0) ledger.record(userId, "surprise quest " + quest.version, Ledger::kMedals, medals);
    return medals;
}

} // namespace gs
