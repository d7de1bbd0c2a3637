/*
 * Writes a number into both text fields of a cell once its clip is on the stage, and switches
 * between the plain and the lit look; a selection made earlier is stored and applied at that first
 * draw.
 */
#include "round/cards/ResumeNumber.h"

#include "framework/display/GPUTools.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

ResumeNumber::ResumeNumber(std::shared_ptr<rt::DisplayObjectContainer> clip, int number, RoomColour colour)
    : m_number(number), m_colour(std::move(colour)), m_clip(std::move(clip)) {
    if (!m_clip) return;
    if (m_clip->stage()) {
        firstOnStage();
        return;
    }
    m_clip->addEventListener(rt::Event::ADDED_TO_STAGE, m_life, [this](rt::Event&) {
        if (!m_drawn) firstOnStage();
    });
}

ResumeNumber::~ResumeNumber() { destroy(); }

void ResumeNumber::firstOnStage() {
    // Must be set before setSelected() below, which otherwise returns early and leaves the cell
    // without its stored look.
    m_drawn = true;
    for (const char* name : {"normalNumber", "selectNumber"})
        if (auto field = m_clip->getChildByNameAs<rt::TextField>(name)) fw::GPUTools::setText(*field, std::to_string(m_number));
    setSelected(m_selected);
}

void ResumeNumber::setSelected(bool selected) {
    m_selected = selected;
    if (!m_clip || !m_drawn) return;
    if (auto colour = m_clip->getChildByName("roomColor")) {
        colour->setVisible(selected);
        // The tint is asked for only when lighting; a colour function that returns nothing leaves
        // the previous transform in place.
        if (selected && m_colour)
            if (auto rgb = m_colour()) colour->setColorTransform(rt::ColorTransform::solid(*rgb));
    }
    if (auto lit = m_clip->getChildByName("selectNumber")) lit->setVisible(selected);
    if (auto normal = m_clip->getChildByName("normalNumber")) normal->setVisible(!selected);
}

void ResumeNumber::destroy() {
    m_life.reset();
    m_clip.reset();
}

} // namespace bingo::round
