#pragma once
// A module's own set of late neighbours as the wiring report sees it: the
// whole set lists none; each neighbour left out is listed by its own name,
// in the report while the module's holder of the set lives and gone after.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/WiredNeighbours.h"
#include "runtime/core/Wiring.h"

namespace bingo::tests {

template <class Set>
struct LeftOut {
    const char* name;
    std::function<void(Set&)> leaveOut;
};

inline bool wiringReports(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

template <class Set>
void expectEachLeftOutListedWhileHeld(const std::string& holder, const std::function<Set()>& whole,
                                      const std::vector<LeftOut<Set>>& cases) {
    EXPECT_TRUE(whole().missingSlots().empty()) << holder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set n = whole();
        c.leaveOut(n);
        const std::string slot = holder + ": " + c.name;
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
        {
            const WiredNeighbours<Set> held(std::move(n));
            EXPECT_TRUE(wiringReports(slot));
        }
        EXPECT_FALSE(wiringReports(slot)) << "the holder is gone";
    }
}

} // namespace bingo::tests
