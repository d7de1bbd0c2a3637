/*
 * Takes a reel from spin() through start() to stopOnResult() and, 100 ms later, end(), with each
 * delayed step queued in the reel's own task list. Only onFrame() moves that list on, so a reel
 * without frames neither stops nor calls back. The symbols are asked for at the stop, so the board
 * must be in place by then.
 */
#include "bonus/slotmachine/Roll.h"

namespace bonus {

Roll::Roll(std::shared_ptr<rt::DisplayObjectContainer> still, std::shared_ptr<rt::MovieClip> anim, int number, RollHooks hooks)
    : m_still(std::move(still)), m_anim(std::move(anim)), m_number(number), m_hooks(std::move(hooks)) {
    for (int n = 1; n <= CELLS; ++n) {
        auto holder = m_still ? m_still->getChildByNameAs<rt::DisplayObjectContainer>("icon" + std::to_string(n)) : nullptr;
        if (!holder) continue;
        holder->setY(TOP + PITCH * (n - 1));
        auto symbol = holder->getChildByNameAs<rt::MovieClip>("icon");
        if (symbol) symbol->gotoAndStop(m_hooks.randomFrame ? m_hooks.randomFrame() : 1);
        m_cells[static_cast<std::size_t>(n - 1)] = symbol;
    }
    if (m_anim) {
        m_anim->stop();
        m_anim->setVisible(false);
    }
}

std::shared_ptr<rt::MovieClip> Roll::cell(int n) const {
    return n >= 1 && n <= CELLS ? m_cells[static_cast<std::size_t>(n - 1)] : nullptr;
}

double Roll::spinMs() const {
    // The third reel turns longest: 2800 ms in all against 1800 for the others, or 1500 against
    // 1000 on a tablet.
    const double middle = m_hooks.tablet ? (m_number == 3 ? 1200 : 700) : (m_number == 3 ? 2500 : 1500);
    return 150 + middle + 150;
}

void Roll::spin(double delaySeconds, std::function<void()> callback) {
    m_callback = std::move(callback);
    m_spinning = true;
    // A delay of 0 starts at once, as the first reel does on the click.
    if (delaySeconds <= 0) start();
    else m_tasks.add([this] { start(); }, delaySeconds * 1000);
}

void Roll::start() {
    if (m_still) m_still->setVisible(false);
    if (m_anim) {
        m_anim->setVisible(true);
        m_anim->play();
    }
    const double d = spinMs();
    m_tasks.add([this] { stopOnResult(); }, d);
    m_tasks.add([this] { end(); }, d + 100);
}

void Roll::onFrame(double nowMs) {
    if (m_paused) return;
    // Also set before the very first frame: with m_lastMs still 0, the whole clock reading would
    // count as elapsed time.
    if (m_resync) {
        m_resync = false;
        m_lastMs = nowMs;
        return;
    }
    const double dt = nowMs - m_lastMs;
    m_lastMs = nowMs;
    m_tasks.advance(dt);
}

void Roll::setPause(bool paused) {
    if (m_paused && !paused) m_resync = true;
    m_paused = paused;
}

void Roll::stopOnResult() {
    if (m_still) m_still->setVisible(true);
    if (m_anim) {
        m_anim->stop();
        m_anim->setVisible(false);
    }
    const std::array<std::int32_t, 3> ids = m_hooks.result ? m_hooks.result() : std::array<std::int32_t, 3>{1, 1, 1};
    m_visible.clear();
    for (std::size_t row = 0; row < 3; ++row) {
        if (m_cells[row]) m_cells[row]->gotoAndStop(ids[row]);
        m_visible.push_back(m_cells[row]);
    }
}

void Roll::end() {
    m_spinning = false;
    if (m_hooks.playSound) m_hooks.playSound("slot_stop");
    // Taken out before the call, because the callback may start a new spin and store its own;
    // clearing afterwards would wipe that one.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
}

void Roll::destroy() {
    m_tasks.clear();
    m_callback = nullptr;
    m_visible.clear();
    m_cells = {};
    m_spinning = false;
}

} // namespace bonus
