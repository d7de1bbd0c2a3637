/*
 * Runs the strip as a queue of balls, oldest at the front, over slot positions read once from the
 * art. Each new number appends a ball and starts a move for the balls that have a next slot; the
 * end of a move triggers the limit check that drops the oldest. The move callbacks point back at
 * the view, so a ball's tweens are killed before it is destroyed.
 */
#include "round/cards/LineBallsView.h"

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/WholePixelPicture.h"
#include "runtime/tween/DisplayTween.h"

namespace bingo::round {

LineBallsView::LineBallsView(rt::Loop& loop, LineBallsViewHooks hooks, std::string library)
    : m_hooks(std::move(hooks)), m_library(std::move(library)), m_tweener(loop) {
    std::string error;
    m_content = fw::createLibraryClip(m_library, CLIP, &error);
    if (m_content) m_contain = m_content->getChildByNameAs<rt::DisplayObjectContainer>("contain");
    // Covers a missing clip and a clip without its holder alike. Both leave m_contain null, which
    // the other methods test.
    if (!m_contain) {
        if (m_content) error = "the clip \"" + std::string(CLIP) + "\" has no \"contain\"";
        m_content.reset();
        rt::debugOut("Error loading balls: " + error);
        if (m_hooks.assetFail) m_hooks.assetFail("Error loading Balls", 5000);
        return;
    }
    if (m_hooks.mobile) fw::GPUTools::replaceTextfields(m_content.get());
    const int count = m_contain->numChildren();
    for (int n = 1; n <= count; ++n) {
        auto slot = m_contain->getChildByName(SLOT_PREFIX + std::to_string(n));
        if (!slot) {
            rt::debugOut("LineBallsView: no slot \"" + std::string(SLOT_PREFIX) + std::to_string(n) + "\"; " +
                         std::to_string(n - 1) + " slots kept");
            // Stopping at the first gap keeps the list contiguous, so index i is always the slot
            // numbered i + 1.
            break;
        }
        m_slots.push_back({slot->x(), slot->y()});
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(slot)) {
            clip->stop();
            if (auto ball = clip->getChildByNameAs<rt::MovieClip>("ballMc")) ball->stop();
        }
    }
    // Takes the slot clips out of the holder, which is possible only now that their positions are
    // copied.
    reset();
}

LineBallsView::~LineBallsView() { reset(); }

void LineBallsView::updateBingoBall(int number) {
    // No ball is stored on this path, so the strip stays empty and the limit is not involved.
    if (!m_contain || m_slots.empty()) {
        BingoBall::speak(number, m_hooks.voice);
        return;
    }
    auto ball = std::make_unique<BingoBall>(number, m_hooks.voice, m_hooks.mobile, m_library);
    if (ball->content()) {
        ball->content()->setPosition(m_slots.front().x, m_slots.front().y);
        m_contain->addChild(ball->content());
    }
    m_balls.push_back(std::move(ball));

    const int slots = slotCount();
    int d = 0;
    for (auto it = m_balls.rbegin(); it != m_balls.rend(); ++it) {
        ++d;
        BingoBall& b = **it;
        if (d > 1 && b.big()) b.shrink();
        // d counts from the newest ball, and index d is the slot after the d-th. With 7 slots the
        // newest goes to index 1, the sixth newest to index 6, and a seventh stays where it is.
        if (d >= slots || !b.content()) continue;
        const rt::Point to = m_slots[static_cast<std::size_t>(d)];
        // What a ball shows does not change while it slides (but for the
        // few frames of its shrink): copied from one picture of itself at
        // every step, drawn again only once it is at rest.
        const std::shared_ptr<rt::MovieClip>& content = b.content();
        content->setCacheAsBitmap(true);
        rt::setPictureAtWholePixels(*content, true);
        rt::TweenOptions move;
        // The weak pointer keeps this callback from holding the clip alive after its ball has
        // gone.
        move.onComplete = [this, weak = std::weak_ptr<rt::MovieClip>(content)] {
            if (auto moved = weak.lock()) {
                moved->setCacheAsBitmap(false);
                rt::setPictureAtWholePixels(*moved, false);
            }
            checkLimit();
        };
        rt::DisplayTween::to(m_tweener, b.content(), MOVE_S, {{"x", to.x}, {"y", to.y}}, std::move(move));
    }
}

void LineBallsView::checkLimit() {
    // One call drops at most one ball. When several moves end together, the first call removes the
    // surplus ball and the others return here.
    if (static_cast<int>(m_balls.size()) <= limit()) return;
    auto oldest = std::move(m_balls.front());
    m_balls.erase(m_balls.begin());
    if (oldest->content()) m_tweener.killTweensOf(oldest->content());
    oldest->destroy();
}

void LineBallsView::reset() {
    for (auto& ball : m_balls) {
        if (ball->content()) m_tweener.killTweensOf(ball->content());
        ball->destroy();
    }
    m_balls.clear();
    if (m_contain) m_contain->removeChildren();
}

} // namespace bingo::round
