// The achievements' side of the round summary: the play world's bingo
// counters and instant wins counted into the player's achievements, and the
// achievement store the round reads and writes.
#include <algorithm>
#include <memory>
#include <string>

#include "app/summary/ShellSummary.h"
#include "economy/collections/Achievements.h"
#include "runtime/core/Lifetime.h"
#include "service/Save.h"

namespace bingo {

round::ClaimAchievements ShellSummary::claimAchievements() {
    round::ClaimAchievements claims;
    const std::weak_ptr<bool> alive = m_life.token();
    eco::Achievements* a = m_achievements.get();
    svc::Save* save = m_n.save;
    claims.counters = [alive, a, save](int room) {
        round::BingoCounters c;
        if (!rt::alive(alive)) return c;
        using A = eco::Achievements;
        c.center = [alive, a, room] {
            if (rt::alive(alive)) a->add(A::BINGOS_CENTER, room);
        };
        c.corner = [alive, a, room] {
            if (rt::alive(alive)) a->add(A::BINGOS_CORNER, room);
        };
        c.horizontal = [alive, a, room] {
            if (rt::alive(alive)) a->add(A::BINGOS_HORIZONTAL, room);
        };
        c.column = [alive, a, room](int column) {
            static const char* const stems[] = {A::BINGOS_B, A::BINGOS_I, A::BINGOS_N, A::BINGOS_G, A::BINGOS_O};
            if (rt::alive(alive) && column >= 1 && column <= 5) a->add(stems[column - 1], room);
        };
        // A pattern counts for the thunder bingos when one of its cells
        // carried a thunder.
        c.thunder = [alive, a, room](int thunderCells) {
            if (rt::alive(alive) && thunderCells > 0) a->add(A::BINGOS_THUNDER, room);
        };
        // Each counted pattern is written at once, not after the debounce.
        c.save = [alive, save] {
            if (rt::alive(alive)) save->save();
        };
        return c;
    };
    claims.instantWin = [alive, a, save](int room) {
        if (!rt::alive(alive)) return;
        a->instantWin(room);
        save->save();
    };
    return claims;
}

round::AchievementStore ShellSummary::achievementStore() {
    const std::weak_ptr<bool> alive = m_life.token();
    eco::Achievements* a = m_achievements.get();
    round::AchievementStore store;
    // The counters only grow from 0: a stored value below zero is not one and reads as 0.
    store.get = [alive, a](const std::string& name) -> long long {
        return rt::alive(alive) ? std::max<long long>(0, a->value(name)) : 0;
    };
    store.set = [alive, a](const std::string& name, long long value) {
        if (rt::alive(alive)) a->setValue(name, value);
    };
    store.setFlag = [alive, a](const std::string& name, bool value) {
        if (rt::alive(alive)) a->setFlag(name, value);
    };
    return store;
}

} // namespace bingo
