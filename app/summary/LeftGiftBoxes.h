#pragma once
// The gift boxes the service keeps for the player until they are opened. The
// summary's popup opens the boxes its round was told, and the service is told
// so, by the round they are kept under; at the start of a run the boxes of
// rounds whose summary never opened them (the player left it first, the game
// closed) are asked for, and the service's answer, each box once and as it
// was drawn, is opened and credited. What a box pays was recorded when the
// room drew it, so a box asked for twice pays once.
#include <functional>
#include <string>
#include <vector>

#include "bonus/draws/GiftBoxDraw.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "standins/gameservice/client/Message.h"

namespace bingo {

class LeftGiftBoxes {
public:
    // Sends `question` on the session room; `answer` runs with its answer.
    // False while there is no session room to send it on.
    using Ask = std::function<bool(const gs::Message& question, std::function<void(const gs::Message&)> answer)>;
    // Opens boxes the service told (at least one), in order.
    using Open = std::function<void(std::vector<bonus::GiftPrize> boxes)>;
    static constexpr double RETRY_MS = 1000;

    LeftGiftBoxes(rt::Loop& loop, Ask ask, Open open);

    // The summary opened the boxes of `round`: the service keeps them no longer.
    void opened(const std::string& round);
    // Asks for every box left unopened; while the session room has not
    // joined, again a second later, up to `triesLeft` times.
    void askLeft(int triesLeft = 30);

    // The boxes of an "openGiftBoxes" answer (the round, then kind, amount and
    // key for each box); a box that does not read is skipped.
    static std::vector<bonus::GiftPrize> read(const gs::Message& answer);

private:
    rt::Loop& m_loop;
    Ask m_ask;
    Open m_open;
    rt::Lifetime m_life;
};

} // namespace bingo
