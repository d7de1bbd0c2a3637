#pragma once
// What the mega-card complete popup needs of the mega card's progress; the
// mega card of the special rooms implements it.
#include <optional>
#include <string>

namespace eco {

class MegaCardProgress {
public:
    virtual ~MegaCardProgress() = default;
    // The key of the current card's reward item.
    virtual std::optional<std::string> itemReward() = 0;
    // The current card number, from 1.
    virtual int lastMegaCard() = 0;
    virtual bool complete() = 0;
    // Moves on to the next card and picks its reward.
    virtual void addItemReward() = 0;
};

} // namespace eco
