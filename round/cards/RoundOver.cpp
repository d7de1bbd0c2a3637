#include "round/cards/RoundOver.h"

namespace bingo::round {

void RoundOver::show(std::function<void()> done, std::function<bool()> holdSummary) {
    showing = true;
    m_loop.setTimeout(WAIT_MS, m_life.guard([this, done = std::move(done), holdSummary = std::move(holdSummary)] {
        m_clip = true;
        if (m_playSound) m_playSound("Vo_round_over");
        m_loop.setTimeout(CLIP_MS, m_life.guard([this, done, holdSummary] {
            m_clip = false;
            showing = false;
            if (holdSummary && holdSummary()) return;
            if (done) done();
        }));
    }));
}

void RoundOver::hide() {
    m_life.reset();
    m_clip = false;
    showing = false;
}

} // namespace bingo::round
