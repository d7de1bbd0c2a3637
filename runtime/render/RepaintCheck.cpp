/*
 * Compares two renderers from a render-phase handler that stays registered as long as the object
 * lives, and turns each disagreement into one line of m_differences. check() can also be called
 * directly. It compares sizes before pixels, because the scan uses one width and height for both
 * surfaces.
 */
#include "runtime/render/RepaintCheck.h"

#include <algorithm>

namespace rt {

// An interval below 1 becomes 1, which keeps the modulo in the handler off zero.
RepaintCheck::RepaintCheck(const Stage& stage, Loop& loop, int everyFrames)
    : m_stageAlive(stage.weak_from_this()), m_stageShared(!m_stageAlive.expired()), m_incremental(stage), m_whole(stage), m_loop(loop), m_every(std::max(1, everyFrames)) {
    m_whole.setFullRepaint(true);
    m_handler = loop.addPhaseHandler(Phase::Render, [this] {
        if (m_loop.frameCount() % static_cast<std::uint64_t>(m_every) == 0) check();
    });
}

// The handler captures this, so it has to go before the members do.
RepaintCheck::~RepaintCheck() { m_loop.removePhaseHandler(m_handler); }

bool RepaintCheck::check() {
    // A stage never held in a shared_ptr also has an expired weak_ptr; the flag tells it from one
    // that is gone.
    if (m_stageShared && m_stageAlive.expired()) return true;
    ++m_comparisons;
    const Surface& part = m_incremental.render();
    const Surface& whole = m_whole.render();
    if (part.width() != whole.width() || part.height() != whole.height()) {
        m_differences.push_back("frame " + std::to_string(m_loop.frameCount()) + ": sizes differ");
        return false;
    }
    part.beginPixels();
    whole.beginPixels();
    // The box starts inside out, so the first differing pixel sets all four sides: one at (5, 7)
    // gives 5..5 and 7..7.
    int count = 0, left = part.width(), top = part.height(), right = -1, bottom = -1;
    for (int y = 0; y < part.height(); ++y) {
        const std::uint32_t* a = part.row(y);
        const std::uint32_t* b = whole.row(y);
        if (std::equal(a, a + part.width(), b)) continue;
        for (int x = 0; x < part.width(); ++x) {
            if (a[x] == b[x]) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return true;
    m_differences.push_back("frame " + std::to_string(m_loop.frameCount()) + ": " + std::to_string(count) +
                            " pixels differ within x " + std::to_string(left) + ".." + std::to_string(right) +
                            ", y " + std::to_string(top) + ".." + std::to_string(bottom));
    return false;
}

} // namespace rt
