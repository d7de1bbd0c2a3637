/*
 * Keeps the position of the items, the ruler and m_percentage in step while a list scrolls. init
 * finds the parts and wires the presses; a press on the ruler or, in swipe mode, on the items then
 * listens to the stage until release. In between, onStageMove moves the items after the ruler or
 * the ruler after the items, depending on m_contentTouch. A press on the track moves both in one
 * step without stage listeners. Adding or removing items puts the list back to its start.
 */
#include "framework/controls/Panel.h"

#include <algorithm>

#include "framework/controls/ScrollMath.h"
#include "runtime/core/DebugOut.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/Shape.h"

namespace fw {

// Hands out a reference so that the stored function can be replaced; until then it answers false.
// Each panel asks during init, so a later replacement affects only panels made after it.
std::function<bool()>& Panel::androidQuery() {
    static std::function<bool()> query = [] { return false; };
    return query;
}

void Panel::init() {
    Component::init();
    m_autoDestroy = m_options.autoDestroy;
    m_orientation = m_options.orientation;
    m_swipe = m_options.swipe && !(androidQuery() && androidQuery()());
    if (!m_content) return;
    m_target = m_content->getChildByNameAs<rt::DisplayObjectContainer>("container_mc");
    m_mask = m_content->getChildByName("mask_mc");
    m_scroll = m_content->getChildByNameAs<rt::DisplayObjectContainer>("scrollBar_mc");
    if (m_scroll) {
        m_sruler = m_scroll->getChildByNameAs<rt::Sprite>("ruler_mc");
        m_sbackground = m_scroll->getChildByName("background_mc");
    }
    // Once m_target is set, later methods use the mask, the scroll bar and its track without
    // checking them, so a missing part has to end init here.
    if (!m_target || !m_mask || !m_scroll || !m_sruler || !m_sbackground) {
        const std::string message = "Panel " + m_content->name() +
                                    " needs container_mc, mask_mc and scrollBar_mc with ruler_mc and background_mc";
        rt::debugOut(message);
        throw ComponentError(message);
    }
    // The library format has no mask layers: the window is set here, and
    // like any mask it is neither shown nor hit.
    if (!m_target->mask()) m_target->setMask(m_mask);
    m_mask->setVisible(false);

    if (vertical()) {
        m_sruler->setY(0);
        // The zero width ties the ruler to one axis. A track of 200 and a ruler of 40 leave it a
        // travel from 0 to 160.
        m_rect = {m_sruler->x(), 0, 0, m_sbackground->height() - m_sruler->height()};
    } else {
        m_sruler->setX(0);
        m_rect = {0, m_sruler->y(), m_sbackground->width() - m_sruler->width(), 0};
    }
    m_sruler->setButtonMode(true);
    m_sruler->addEventListener(rt::MouseEvent::MOUSE_DOWN, lifetime(), [this](rt::Event&) { onRulerPress(); });
    // A press on the track beside the ruler turns a page towards it, as a
    // player expects of a scroll bar; the ruler's own press drags it.
    m_scroll->addEventListener(rt::MouseEvent::MOUSE_DOWN, lifetime(), [this](rt::Event& e) { onTrackPress(e); });

    if (m_swipe) {
        m_target->setCacheAsBitmap(false);
        m_target->addEventListener(rt::MouseEvent::MOUSE_DOWN, lifetime(), [this](rt::Event&) { onContentPress(); });
        // The final true asks for the capture phase, so this handler runs before the click
        // listeners of the items and can still stop the event.
        m_target->addEventListener(rt::MouseEvent::CLICK, lifetime(),
                                   [this](rt::Event& e) { onContentClickCapture(e); }, true);
    }
    updateScroll();
}

void Panel::constructed() {
    Component::constructed();
    if (m_autoDestroy && m_content)
        m_content->addEventListener(rt::Event::REMOVED_FROM_STAGE, lifetime(), [this](rt::Event& e) {
            // Reacts only when the clip itself has left the stage, not to an event that started at
            // something inside it.
            if (e.target() == m_content.get()) destroy();
        });
}

void Panel::addChild(const std::shared_ptr<rt::DisplayObject>& item) {
    // The target is empty before init and after destroy, so calls at those times do nothing.
    if (!m_target) return;
    m_target->addChild(item);
    // The background is fitted before updateScroll because it is a child of the target and counts
    // in the length compared there.
    adjustTargetBackground();
    updateScroll();
}

void Panel::removeChild(const rt::DisplayObject& item) {
    if (!m_target) return;
    m_target->removeChild(item);
    adjustTargetBackground();
    updateScroll();
}

void Panel::removeAll() {
    if (!m_target) return;
    ClipUtil::removeChilds(m_target.get());
    // The background was a child like the items and went with them, so only the reference is left
    // to drop.
    m_targetBackground.reset();
    updateScroll();
}

void Panel::updateScroll() {
    if (!m_target) return;
    m_percentage = 0;
    m_target->setPosition(0, 0);
    // An equal length still fits: items of 300 in a window of 300 leave the bar hidden.
    const bool overflows = vertical() ? m_target->height() > m_mask->height() : m_target->width() > m_mask->width();
    m_scroll->setVisible(overflows);
}

void Panel::adjustTargetBackground() {
    if (!m_target) return;
    // The old background has to go before measuring, or its own size would count and the new one
    // could never become smaller.
    if (m_targetBackground && m_targetBackground->parent() == m_target.get()) m_target->removeChild(*m_targetBackground);
    auto background = rt::make<rt::Shape>();
    background->setName("panelBackground");
    // The container's own extent, measured from its origin.
    const rt::Rect r = m_target->getRect(m_target.get());
    // Items that reach from x 10 to x 110 give 10 + 100 = 110, so the shape covers everything from
    // the origin to their far edge. Without items the size is 0.
    const double w = m_target->numChildren() ? r.x + r.width : 0;
    const double h = m_target->numChildren() ? r.y + r.height : 0;
    background->graphics().beginFill(0, 0);
    background->graphics().drawRect(0, 0, w, h);
    background->graphics().endFill();
    // Index 0 puts the transparent shape behind the items.
    m_target->addChildAt(background, 0);
    m_targetBackground = background;
}

void Panel::listenToStage() {
    rt::Stage* stage = m_content ? m_content->stage() : nullptr;
    if (!stage) return;
    // Ends an earlier gesture that saw no release; otherwise its listener ids would be overwritten
    // and those listeners could no longer be removed.
    stopListeningToStage();
    m_stage = stage->shared_from_this();
    m_moveListener = stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, lifetime(), [this](rt::Event&) { onStageMove(); });
    m_upListener = stage->addEventListener(rt::MouseEvent::MOUSE_UP, lifetime(), [this](rt::Event&) { onStageRelease(); });
}

void Panel::stopListeningToStage() {
    // The stage is held weakly, so a panel does not keep it alive; if it has gone, there is
    // nothing to unhook and only the ids are cleared.
    if (auto stage = m_stage.lock()) {
        stage->removeEventListener(m_moveListener);
        stage->removeEventListener(m_upListener);
    }
    m_stage.reset();
    m_moveListener = m_upListener = 0;
}

void Panel::onRulerPress() {
    if (!m_sruler || !m_sruler->stage()) return;
    m_sruler->startDrag(false, m_rect);
    m_dragging = true;
    listenToStage();
}

void Panel::onTrackPress(rt::Event& event) {
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    // A press on the ruler also reaches the scroll bar around it. It belongs to onRulerPress and
    // must not turn a page as well.
    if (!target || !m_sruler || target == m_sruler.get() || m_sruler->contains(*target)) return;
    rt::Stage* stage = m_content ? m_content->stage() : nullptr;
    if (!stage || !m_target) return;
    const rt::Point at = m_scroll->globalToLocal({stage->pointerX(), stage->pointerY()});
    const bool v = vertical();
    const double rulerStart = v ? m_sruler->y() : m_sruler->x();
    const double rulerLength = v ? m_sruler->height() : m_sruler->width();
    const double pressed = v ? at.y : at.x;
    int direction = 0;
    if (pressed < rulerStart) direction = -1;
    else if (pressed > rulerStart + rulerLength) direction = 1;
    if (direction == 0) return;
    // One window's length, no further than either end of the items.
    const double maskPos = v ? m_mask->y() : m_mask->x();
    const double maskLength = v ? m_mask->height() : m_mask->width();
    const double contentLength = v ? m_target->height() : m_target->width();
    // Besides skipping items that fit, this keeps lowest below maskPos, the order std::clamp
    // requires of its bounds.
    if (contentLength <= maskLength) return;
    // With a window of 100 at 0 and items of 250, lowest is -150. A first press beyond the ruler
    // moves the items from 0 to -100; the next would reach -200 and is held at -150.
    const double lowest = maskPos + maskLength - contentLength;
    const double now = v ? m_target->y() : m_target->x();
    const double next = std::clamp(now - direction * maskLength, lowest, maskPos);
    m_percentage = scrollmath::contentFraction(next, maskPos, maskLength, contentLength, true);
    // The ruler can travel only the track less its own length: with 200 and 40, a share of 0.5
    // puts it at 80. A ruler longer than the track gives 0.
    const double span = std::max(0.0, (v ? m_sbackground->height() : m_sbackground->width()) - rulerLength);
    if (v) {
        m_target->setY(next);
        m_sruler->setY(m_percentage * span);
    } else {
        m_target->setX(next);
        m_sruler->setX(m_percentage * span);
    }
}

void Panel::onContentPress() {
    rt::Stage* stage = m_content ? m_content->stage() : nullptr;
    if (!stage) return;
    m_contentTouch = true;
    // Cleared at every press, so a plain tap without movement does not inherit the last step of an
    // earlier drag and lose its click.
    m_distanceSwiped = 0;
    if (m_minX == 0) m_minX = m_mask->x() - (m_content->width() - m_mask->width());
    if (m_minY == 0) m_minY = m_mask->y() - (m_content->height() - m_mask->height());
    // Each move is measured from the previous pointer position; without this start the first step
    // would count from wherever the last gesture ended.
    m_lastMouseX = stage->pointerX();
    m_lastMouseY = stage->pointerY();
    listenToStage();
}

void Panel::onStageMove() {
    auto stage = std::dynamic_pointer_cast<rt::Stage>(m_stage.lock());
    if (!stage || !m_target) return;
    using namespace scrollmath;
    // In a ruler drag the ruler has already been moved by startDrag, so its position is the input
    // and the items follow.
    if (!m_contentTouch) {
        if (vertical()) {
            m_percentage = rulerFraction(m_sruler->y(), m_sbackground->height(), m_sruler->height());
            m_target->setY(contentPosition(m_mask->y(), m_mask->height(), m_target->height(), m_percentage));
        } else {
            m_percentage = rulerFraction(m_sruler->x(), m_sbackground->width(), m_sruler->width());
            m_target->setX(contentPosition(m_mask->x(), m_mask->width(), m_target->width(), m_percentage));
        }
        return;
    }
    // The items are drawn as a cached picture only while being swiped; onStageRelease turns this
    // off again.
    if (!m_target->cacheAsBitmap()) m_target->setCacheAsBitmap(true);
    if (vertical()) {
        m_percentage = contentFraction(m_target->y(), m_mask->y(), m_mask->height(), m_target->height(), true);
        m_sruler->setY(m_percentage * (m_sbackground->height() - m_sruler->height()));
        // The step is limited before it is applied, and the limited value is what
        // onContentClickCapture later judges. It is replaced on every move, not added up.
        m_distanceSwiped = clampSwipeStep(stage->pointerY() - m_lastMouseY, m_target->y(), m_mask->y(), m_minY);
        m_target->setY(m_target->y() + m_distanceSwiped);
        m_lastMouseY = stage->pointerY();
    } else {
        m_percentage = contentFraction(m_target->x(), m_mask->x(), m_mask->width(), m_target->width(), false);
        m_sruler->setX(m_percentage * (m_sbackground->width() - m_sruler->width()));
        m_distanceSwiped = clampSwipeStep(stage->pointerX() - m_lastMouseX, m_target->x(), m_mask->x(), m_minX);
        m_target->setX(m_target->x() + m_distanceSwiped);
        m_lastMouseX = stage->pointerX();
    }
}

// Ends both kinds of gesture. m_distanceSwiped stays as it is, because the click follows the
// release and its handler still needs the value.
void Panel::onStageRelease() {
    m_contentTouch = false;
    if (m_swipe && m_target) m_target->setCacheAsBitmap(false);
    if (m_dragging && m_sruler) m_sruler->stopDrag();
    m_dragging = false;
    stopListeningToStage();
}

void Panel::onContentClickCapture(rt::Event& e) {
    if (scrollmath::swallowsClick(m_distanceSwiped, kMinSwipeTolerance)) e.stopImmediatePropagation();
}

void Panel::destroy() {
    // A second call returns here, such as one from the REMOVED_FROM_STAGE listener after the owner
    // has already destroyed the panel.
    if (m_destroyed) return;
    m_destroyed = true;
    if (m_content) {
        stopListeningToStage();
        if (m_dragging && m_sruler) m_sruler->stopDrag();
        m_dragging = false;
        if (m_target) m_target->setCacheAsBitmap(false);
        // removeAll works through m_target and, by way of updateScroll, the mask and the scroll
        // bar, so the references may be dropped only afterwards.
        removeAll();
        m_target.reset();
        m_mask.reset();
        m_scroll.reset();
        m_sruler.reset();
        m_sbackground.reset();
        m_rect = {};
    }
    Component::destroy();
}

} // namespace fw
