/*
 * Binds the 75 cell clips of the board to ResumeNumber objects and passes lighting and clearing on
 * to them; the list holds either all 75 cells or none, so an index maps straight to a number.
 */
#include "round/cards/ResumeView.h"

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

ResumeView::ResumeView(bool mobile, ResumeNumber::RoomColour colour, std::string library) {
    std::string error;
    m_content = fw::createLibraryClip(library, CLIP, &error);
    if (!m_content) {
        rt::debugOut("Error creating Resume: " + error);
        return;
    }
    m_content->setMouseEnabled(false);
    m_content->setMouseChildren(false);
    if (mobile) fw::GPUTools::replaceTextfields(m_content.get());
    for (int n = 1; n <= 75; ++n) {
        auto cell = m_content->getChildByNameAs<rt::DisplayObjectContainer>(CELL_PREFIX + std::to_string(n));
        if (!cell) {
            // A board with a gap would light the wrong cells: no cells at all.
            rt::debugOut("Error creating Resume: no cell \"" + std::string(CELL_PREFIX) + std::to_string(n) + "\"");
            // With cell 40 missing, the 39 cells already made are dropped, and setNumber() then
            // finds an empty list and does nothing.
            m_numbers.clear();
            return;
        }
        m_numbers.push_back(std::make_unique<ResumeNumber>(cell, n, colour));
    }
}

ResumeView::~ResumeView() { destroy(); }

void ResumeView::setNumber(int index) {
    if (index < 0 || index >= static_cast<int>(m_numbers.size())) return;
    m_numbers[static_cast<std::size_t>(index)]->setSelected(true);
}

void ResumeView::reset() {
    for (auto& cell : m_numbers) cell->setSelected(false);
}

// Each cell lets go of its clip and stage listener. The board's own clip stays in content(), and
// later calls to setNumber() or reset() have no effect.
void ResumeView::destroy() {
    for (auto& cell : m_numbers) cell->destroy();
    m_numbers.clear();
}

} // namespace bingo::round
