/*
 * Chooses the popup's art by room, dresses it and draws the pattern's cells into it. The
 * constructor fetches the art, init sets up buttons, power-ups and text, and drawCells turns the
 * daub codes into cells through patternCells. Art that lacks a clip or frame is logged and passed
 * over, so the popup still opens. The callback leaves through close or, when the popup is taken
 * away from outside, through destroy.
 */
#include "rooms/patterns/NewPattern.h"

#include <algorithm>
#include <numeric>

#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace rooms::patterns {

namespace {

// A free function because it runs before the popup's base exists. An error is only logged here;
// init closes the popup when there is no content.
fw::PropertySet art(bool dropsItems, bool mobile) {
    std::string error;
    const std::string symbol = NewPattern::symbolFor(dropsItems, mobile);
    fw::PropertySet props = eco::popupArt(NewPattern::LIBRARY, symbol, &error);
    if (!error.empty()) fw::Dev::log("NewPattern " + symbol + ": " + error);
    return props;
}

// A missing label makes gotoAndStop throw. Catching it here lets the remaining cells still be
// drawn.
void goTo(rt::MovieClip& clip, const std::string& label) {
    try {
        clip.gotoAndStop(label);
    } catch (const std::invalid_argument&) {
        fw::Dev::log("NewPattern: \"" + clip.name() + "\" has no frame \"" + label + "\"");
    }
}

} // namespace

std::vector<PatternCell> patternCells(const std::vector<std::string>& daubs, int roomId, std::mt19937& random) {
    std::vector<PatternCell> cells;
    for (const std::string& code : daubs) {
        // The length is tested first, so both characters exist when they are read.
        const bool valid = code.size() == 2 && code[0] >= '1' && code[0] <= '5' && code[1] >= '1' && code[1] <= '5';
        if (!valid) {
            fw::Dev::log("NewPattern: the daub code \"" + code + "\" is skipped");
            continue;
        }
        const int c = code[0] - '0', r = code[1] - '0';
        PatternCell cell{"number_" + std::to_string(c) + "_" + std::to_string(r), "selected", std::nullopt};
        if (roomId == NewPatternRoom::HEARTS_ROOM) {
            cell.frame = "heart";
        } else {
            // Column c owns 15 numbers from 15 * (c - 1) + 1: column 3 has 31 to 45. Code "32"
            // takes the second of them after the shuffle; r is at most 5, so the index stays
            // inside.
            std::vector<int> range(15);
            std::iota(range.begin(), range.end(), 15 * (c - 1) + 1);
            std::shuffle(range.begin(), range.end(), random);
            cell.number = range[static_cast<std::size_t>(r - 1)];
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::string NewPattern::symbolFor(bool dropsItems, bool mobile) {
    if (dropsItems) return "tutorial_17_a";
    return mobile ? "tutorial_17" : "tutorial_16";
}

// The base is initialised first, so art reads the room's flags before m_room takes the room over
// by move.
NewPattern::NewPattern(std::vector<std::string> daubs, NewPatternRoom room, std::function<void()> callback)
    : eco::RewardPopup(art(room.dropsItems, room.mobile)), m_daubs(std::move(daubs)), m_room(std::move(room)),
      m_callback(std::move(callback)) {}

void NewPattern::init() {
    eco::RewardPopup::init();
    if (!content()) return close();
    fw::ClipUtil::stopAllTimelines(content().get());
    // A symbol may have either button; each one present closes the popup.
    for (const char* name : {"closeBtn", "continueBtn"})
        if (child(name)) addButton(name, [this](rt::Event&) { close(); });
    if (auto hostess = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("hostessMc")))
        hostess->removeChildren();
    // Frame 2 is the greyed picture; a power-up without a clip in this art is passed over.
    for (const std::string& id : m_room.missingPowerUps)
        if (auto power = clip(id)) power->gotoAndStop(2);
    if (auto own = std::dynamic_pointer_cast<rt::MovieClip>(content())) own->gotoAndStop(1);
    // hideLoading may be empty, and calling an empty std::function would throw.
    if (m_room.newTutorial && m_room.hideLoading) m_room.hideLoading();
    if (m_room.type == "blackout" && child("txt")) setText("txt", eco::localeText(BLACKOUT_TEXT));
    if (!m_room.dropsItems) drawCells();
}

void NewPattern::drawCells() {
    std::mt19937 random(std::random_device{}());
    m_cells = patternCells(m_daubs, m_room.roomId, random);
    // m_cells keeps a cell even when the art has no clip for it, so cells() tells the pattern and
    // not what was drawn.
    for (const PatternCell& cell : m_cells) {
        auto mc = clip(cell.name);
        if (!mc) {
            fw::Dev::log("NewPattern: the art has no \"" + cell.name + "\"");
            continue;
        }
        // The frame is set before the children are looked up, since a frame change can replace
        // them.
        goTo(*mc, cell.frame);
        if (!cell.number) continue;
        if (auto text = mc->getChildByNameAs<rt::TextField>("number_txt")) text->setText(std::to_string(*cell.number));
        // The mask keeps the 24 colour bits: 0xFF3366CC tints as 0x3366CC.
        if (auto select = mc->getChildByNameAs<rt::DisplayObjectContainer>("selectMc"))
            if (auto colour = select->getChildByName("colorMc"))
                colour->setColorTransform(rt::ColorTransform::tint(m_room.daubColour & 0xFFFFFF, 1));
    }
}

void NewPattern::close() {
    // Makes a second close, such as another click on a button, do nothing.
    if (closed()) return;
    finishWith(m_callback);
}

void NewPattern::destroy() {
    // Taken away with the other popups: the callback still runs, once.
    if (auto callback = std::move(m_callback)) {
        // A moved-from std::function need not be empty, so the member is cleared explicitly. This
        // happens before the call, so a callback that leads back here finds nothing to run twice.
        m_callback = nullptr;
        callback();
    }
    eco::RewardPopup::destroy();
}

} // namespace rooms::patterns
