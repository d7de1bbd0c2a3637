#pragma once
// The strip of the last called balls drawn with the in-room art: the clip
// "lineBalls", whose `contain` holds the slot clips "bol_1".."bol_N" (their
// positions only; they are taken out once read). A new ball arrives at slot
// 1 and every ball slides one slot on in 0.4 s; past the limit (6 on the
// web, 4 on phones) the oldest falls off when a move ends. The round's
// numbers themselves are kept by `LineBalls`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "round/cards/BingoBall.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round {

struct LineBallsViewHooks {
    bool mobile = false;
    BallVoice voice;
    // The asset-failure popup: text and how long it stays, in ms.
    std::function<void(const std::string& text, int closeMs)> assetFail;
};

class LineBallsView {
public:
    static constexpr const char* CLIP = "lineBalls";
    static constexpr const char* SLOT_PREFIX = "bol_";
    static constexpr int TOTAL_BALLS = 6;
    static constexpr int TOTAL_BALLS_MB = 4;
    static constexpr double MOVE_S = 0.4;

    LineBallsView(rt::Loop& loop, LineBallsViewHooks hooks, std::string library = "ingameUI");
    ~LineBallsView();
    LineBallsView(const LineBallsView&) = delete;
    LineBallsView& operator=(const LineBallsView&) = delete;

    // A ball for the number at slot 1, then every ball one slot on. Without
    // the clip the ball only speaks.
    void updateBingoBall(int number = 1);
    // Every ball off, the moves stopped.
    void reset();

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    int slotCount() const { return static_cast<int>(m_slots.size()); }
    const std::vector<rt::Point>& slots() const { return m_slots; }
    // The balls on the strip, oldest first.
    const std::vector<std::unique_ptr<BingoBall>>& balls() const { return m_balls; }
    int limit() const { return m_hooks.mobile ? TOTAL_BALLS_MB : TOTAL_BALLS; }

private:
    void checkLimit();

    LineBallsViewHooks m_hooks;
    std::string m_library;
    rt::Tweener m_tweener;
    std::shared_ptr<rt::MovieClip> m_content;
    std::shared_ptr<rt::DisplayObjectContainer> m_contain;
    std::vector<rt::Point> m_slots;
    std::vector<std::unique_ptr<BingoBall>> m_balls;
};

} // namespace bingo::round
