/*
 * Sets the fly-in up in the constructor and closes it in finish(), which the first child to end
 * reaches through its play-once callback. The remaining callbacks are then withdrawn, the displays
 * refreshed and the completion callback run. m_finished is the shared latch: finish() gets past it
 * once, and hide() sets it to close without refresh or callback.
 */
#include "round/cards/GettingReward.h"

#include "framework/display/ClipUtil.h"
#include "round/cards/InRoomClip.h"

namespace bingo::round {

namespace {
void takeOut(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(*object);
}
} // namespace

GettingReward::GettingReward(rt::DisplayObjectContainer& container, int coins, int xp, int tickets,
                             RoundRewardFacts /*facts*/, std::function<void()> done, GettingRewardHooks hooks,
                             std::string library)
    : m_container(container), m_hooks(std::move(hooks)), m_done(std::move(done)) {
    // Negative amounts count as nothing earned, so coins 0, xp -5 and tickets 0 end here and done
    // is not called.
    if (coins <= 0 && xp <= 0 && tickets <= 0) {
        m_finished = true;
        if (m_hooks.log) m_hooks.log("GettingReward: nothing earned, nothing to show");
        return;
    }
    std::string error;
    m_content = makeInRoomClip(library, CLIP, {m_hooks.mobile, true}, &error);
    if (!m_content) {
        if (m_hooks.log) m_hooks.log("GettingReward: " + error + "; the fly-in ends at once");
        // This runs done inside the constructor, before the caller holds the finished object.
        finish();
        return;
    }
    const std::pair<const char*, int> parts[] = {{COIN, coins}, {XP, xp}, {TICKET, tickets}};
    for (const auto& [name, amount] : parts) {
        auto child = m_content->getChildByName(name);
        if (!child) continue;
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
        // With coins 50, xp 0 and tickets 2 the XP child goes and two clips play. A child that is
        // no timeline clip goes too, whatever its amount.
        if (amount <= 0 || !clip) {
            takeOut(child);
            continue;
        }
        m_playing.push_back(clip);
    }
    for (const auto& clip : m_playing) fw::ClipUtil::playOnce(clip, [this](rt::MovieClip&) { finish(); });
    m_container.addChild(m_content);
    if (m_playing.empty()) finish(); // the clip has no child to wait for
}

GettingReward::~GettingReward() {
    // The play callbacks hold a bare this, so they must be gone before the object is.
    for (const auto& clip : m_playing) fw::ClipUtil::removePlayOnceEvent(*clip);
    takeOut(m_content);
}

void GettingReward::finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_content)
        for (const char* name : {COIN, XP, TICKET}) {
            auto child = m_content->getChildByName(name);
            if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) fw::ClipUtil::removePlayOnceEvent(*clip);
            takeOut(child);
        }
    if (m_hooks.refreshCoins) m_hooks.refreshCoins();
    if (m_hooks.refreshTickets) m_hooks.refreshTickets();
    if (m_hooks.refreshXp) m_hooks.refreshXp();
    if (m_hooks.mobile && m_hooks.refreshProfileBox) m_hooks.refreshProfileBox();
    takeOut(m_content);
    // The callback may let this fly-in go: nothing of it is touched after.
    auto done = std::move(m_done);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    m_done = nullptr;
    if (done) done();
}

void GettingReward::hide() {
    for (const auto& clip : m_playing) fw::ClipUtil::removePlayOnceEvent(*clip);
    m_finished = true;
    m_done = nullptr;
    takeOut(m_content);
}

} // namespace bingo::round
