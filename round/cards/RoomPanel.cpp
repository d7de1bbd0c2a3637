/*
 * Fills the in-room header from counts pushed in by the caller and from room data pulled through a
 * hook at each reset. setBingoLeft() compares the new count with m_last to choose between the
 * normal counter and the alert clip, which share one holder; the alert's end handler brings the
 * normal one back. reset() clears that comparison and rebuilds the name lines and the icon. The
 * clip is created once in the constructor, and parts absent from the art are skipped.
 */
#include "round/cards/RoomPanel.h"

#include <set>

#include "framework/assets/Assets.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "round/cards/InRoomClip.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {

constexpr const char* TYPE_TOURNAMENT = "tournament";
constexpr const char* TYPE_PUPPIES = "puppies";
constexpr const char* TYPE_PATTERN = "pattern";
constexpr const char* ROOM_SPLIT = "Room ";

// A display object of a library class, none when the library or the class is missing.
std::shared_ptr<rt::DisplayObject> makeClass(const std::string& library, const std::string& className) {
    // A thrown error and an empty class both end as null, so callers have a single failure to
    // test.
    try {
        if (auto found = fw::Assets::getLibraryClass(library, className, false)) return found.create();
    } catch (const fw::AssetsError&) {
    }
    return nullptr;
}

} // namespace

RoomPanel::RoomPanel(RoomPanelHooks hooks, std::string library) : m_hooks(std::move(hooks)), m_library(std::move(library)) {
    std::string error;
    m_content = makeInRoomClip(m_library, CLIP, {m_hooks.mobile, true}, &error);
    if (!m_content) {
        rt::debugOut("RoomPanel: " + error);
        return;
    }
    m_holder = m_content->getChildByNameAs<rt::DisplayObjectContainer>("bingoLeft");
    if (m_holder) {
        m_normal = m_holder->getChildByNameAs<rt::DisplayObjectContainer>("normal");
        m_alert = m_holder->getChildByNameAs<rt::MovieClip>("animMc");
        // Both counters leave the holder here, so that showNormal() and setBingoLeft() decide
        // which one is on top.
        if (m_normal) m_holder->removeChild(*m_normal);
        if (m_alert) {
            m_holder->removeChild(*m_alert);
            m_alert->stop();
        }
    } else {
        rt::debugOut("RoomPanel: the header has no \"bingoLeft\" holder");
    }
    m_stone = m_content->getChildByNameAs<rt::DisplayObjectContainer>("stoneMc");
    // The holder is emptied at every reset: its size is the one it has in the art.
    if (m_stone) {
        m_iconWidth = m_stone->width();
        m_iconHeight = m_stone->height();
    }
    // The phone layout has no room for the icon.
    if (m_hooks.mobile && m_stone) {
        m_content->removeChild(*m_stone);
        m_stone.reset();
    }
    showNormal();
}

RoomPanel::~RoomPanel() {
    m_life.reset();
    if (m_alert) fw::ClipUtil::removePlayOnceEvent(*m_alert);
}

void RoomPanel::setFieldIn(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name,
                           const std::string& text) const {
    if (!parent) return;
    if (auto field = parent->getChildByNameAs<rt::TextField>(name)) fw::GPUTools::setText(*field, text);
}

void RoomPanel::setField(const char* name, const std::string& text) const {
    setFieldIn(m_content, name, text);
}

// Needs m_content, which is not tested here; resetNames() calls it after reset() has made that
// check.
void RoomPanel::showLine(const char* name, bool visible) const {
    if (auto line = m_content->getChildByName(name)) line->setVisible(visible);
}

bool RoomPanel::alertShown() const {
    // The normal counter can still lie beneath the alert, so being in the holder is not enough:
    // the alert has to be the topmost child.
    return m_holder && m_alert && m_alert->parent() == m_holder.get() &&
           m_holder->getChildAt(m_holder->numChildren() - 1) == m_alert;
}

void RoomPanel::showNormal() {
    if (!m_holder) return;
    if (m_alert && m_alert->parent()) m_holder->removeChild(*m_alert);
    if (m_normal) {
        // Removing and adding again brings the counter to the top of the holder's children.
        if (m_normal->parent()) m_holder->removeChild(*m_normal);
        m_holder->addChild(m_normal);
    }
}

void RoomPanel::writeAlertTexts() const {
    if (!m_alert) return;
    setFieldIn(m_alert->getChildByNameAs<rt::DisplayObjectContainer>("numberMc"), "numLeftTxt", m_alertNumber);
    setFieldIn(m_alert->getChildByNameAs<rt::DisplayObjectContainer>("number2Mc"), "numLeftTxt", m_alertNumber);
    setFieldIn(m_alert->getChildByNameAs<rt::DisplayObjectContainer>("leftMc"), "leftTxt", m_alertWords);
}

void RoomPanel::setBingoLeft(int n) {
    if (!m_content) return;
    const std::string number = std::to_string(n);
    // 15 gives "bingos left" and 1 gives "bingo left".
    const std::string words = countWord("bingo", n) + " left";
    setFieldIn(m_normal, "numLeftTxt", number);
    setFieldIn(m_normal, "leftTxt", words);
    // Kept in members because the alert's frame handler writes them again after this call has
    // returned.
    m_alertNumber = number;
    m_alertWords = words;
    writeAlertTexts();
    // Only a drop can alert. From 16 to 15 plays SOUND_15, from 15 to 14 shows the normal counter,
    // from 12 to 10 plays SOUND_ALERT, and a repeated 10 shows the normal counter again.
    const bool falling = m_last > n;
    const char* sound = !falling ? nullptr : n == 15 ? SOUND_15 : n < 11 ? SOUND_ALERT : nullptr;
    if (sound && m_holder && m_alert) {
        if (m_alert->parent()) m_holder->removeChild(*m_alert);
        // The alert is laid over the normal counter, which stays in the holder underneath.
        m_holder->addChild(m_alert);
        // The alert's frames bring their own fields: each frame is written again.
        fw::ClipUtil::playOnce(m_alert, m_life.guard([this](rt::MovieClip&) { showNormal(); }), 0, fw::ClipUtil::kNoLabel,
                               1, 1, m_life.guard([this](rt::MovieClip&) { writeAlertTexts(); }));
        writeAlertTexts();
        if (m_hooks.playSound) m_hooks.playSound(sound);
    } else if (sound) {
        // Art without the holder or the alert clip still gets the sound.
        if (m_hooks.playSound) m_hooks.playSound(sound);
    } else {
        showNormal();
    }
    // Stored last, since the test above needs the previous count.
    m_last = n;
}

void RoomPanel::setCards(int n) {
    if (!m_content) return;
    setField("numCardsTxt", std::to_string(n));
    setField("cardsTxt", countWord("card", n));
}

void RoomPanel::setPlayersCount(int n) {
    if (!m_content) return;
    setField("numPlayersTxt", std::to_string(n));
    setField("playersTxt", countWord("player", n));
}

std::pair<std::string, std::string> RoomPanel::nameLines(int roomId, const std::string& name) {
    std::vector<std::string> words;
    // Empty pieces from doubled spaces are dropped, so the positions below count real words.
    for (const auto& w : rt::splitText(name, " "))
        if (!w.empty()) words.push_back(w);
    // A name with too few words gives empty strings instead of reading past the end.
    auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
    static const std::set<int> twoWordCities{12, 17, 19, 21, 110};
    // By default "Paris Room" gives "Paris" and "Room". Id 12 with "New York Room" gives "New
    // York" and "Room"; for a name "A B C", id 130 gives "A B" and "C Room", id 150 gives "A B"
    // and "C", and id 160 gives "A" and "B".
    std::pair<std::string, std::string> lines{word(0), "Room"};
    if (twoWordCities.count(roomId)) lines = {word(0) + " " + word(1), "Room"};
    else if (roomId == 130) lines = {word(0) + " " + word(1), word(2) + " Room"};
    else if (roomId == 150 || roomId == 180) lines = {word(0) + " " + word(1), word(2)};
    else if (roomId == 160 || roomId == 170) lines = {word(0), word(1)};
    return lines;
}

void RoomPanel::reset() {
    if (!m_content) return;
    // The first count after a reset cannot be a drop, so a new round opening at 10 raises no
    // alert.
    m_last = 0;
    // A running alert stays shown, without its end, until the next count.
    if (m_alert) fw::ClipUtil::removePlayOnceEvent(*m_alert);
    resetNames();
    resetIcon();
}

void RoomPanel::resetNames() {
    // Without the hook the default room has an empty name, which leaves the city line empty and
    // the room line "Room".
    const RoomPanelRoom room = m_hooks.room ? m_hooks.room() : RoomPanelRoom{};
    auto [city, roomLine] = nameLines(room.roomId, room.name);
    // The special lines apply only if the art has their field; otherwise the city and room lines
    // are used.
    const bool puppies = room.type == TYPE_PUPPIES && m_content->getChildByName("puppiesTxt");
    const bool breastCancer = room.roomId == 180 && m_content->getChildByName("breastCancerTxt");
    if (puppies) {
        setField("puppiesTxt", city);
        showLine("puppiesTxt", true);
        showLine("cityTxt", false);
        showLine("roomTxt", false);
        showLine("breastCancerTxt", false);
    } else if (breastCancer) {
        // Only made visible, not written: the line keeps the text it has in the art.
        showLine("breastCancerTxt", true);
        showLine("puppiesTxt", false);
        showLine("cityTxt", false);
        showLine("roomTxt", false);
    } else {
        showLine("puppiesTxt", false);
        showLine("breastCancerTxt", false);
        showLine("cityTxt", true);
        showLine("roomTxt", true);
    }
    // Every layout writes the city line: the phone art's own line is empty,
    // and a header without the room's name would say only "Room".
    setField("cityTxt", city);
    setField("roomTxt", roomLine);
    // A name with "Room " followed by more text overrides the lines above: "London Room 2" gives
    // "London " and "Room 2". "Paris Room" has no space after "Room", so it does not match. A
    // second "Room " cuts the room line off there.
    if (const auto at = room.name.find(ROOM_SPLIT); at != std::string::npos) {
        const std::string after = room.name.substr(at + std::string(ROOM_SPLIT).size());
        setField("cityTxt", room.name.substr(0, at));
        setField("roomTxt", ROOM_SPLIT + after.substr(0, after.find(ROOM_SPLIT)));
    }
}

void RoomPanel::resetIcon() {
    if (!m_stone) return;
    const RoomPanelRoom room = m_hooks.room ? m_hooks.room() : RoomPanelRoom{};
    const bool tournament = room.type == TYPE_TOURNAMENT;
    m_stone->setVisible(!tournament);
    // The old loader is dropped, which cancels it, before the holder is emptied, so that a late
    // picture does not land beside the new icon.
    m_iconLoader.reset();
    m_patternIcon.reset();
    m_stone->removeChildren();
    // Id 0 is the default of a room not filled in; its holder stays visible but empty.
    if (tournament || room.roomId == 0) return;
    if (room.downloaded) {
        if (m_hooks.loadImage)
            m_iconLoader = m_hooks.loadImage("mobile/icon/icon_" + room.artId + ".png", m_stone, m_iconWidth, m_iconHeight);
        return;
    }
    // With artId "12" and the default library this is "roomIcon_12" in "ingameUI"; a stand-alone
    // room uses "roomIcon_SA_12" in "ingameUI_12".
    const std::string className = "roomIcon_" + std::string(room.standAlone ? "SA_" : "") + room.artId;
    const std::string library = room.standAlone ? m_library + "_" + room.artId : m_library;
    std::shared_ptr<rt::DisplayObject> icon;
    if (room.type == TYPE_PATTERN) {
        // A pattern room's icon has to be a movie clip; any other kind of object is dropped and
        // logged as an error below.
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(makeClass(library, className))) {
            try {
                clip->gotoAndStop("pregame");
            } catch (const std::exception&) {
                // Art without the "pregame" label falls back to its first frame.
                clip->gotoAndStop(1);
            }
            m_patternIcon = clip;
            icon = clip;
        }
    } else {
        icon = makeClass(library, className);
        // Other icons may be plain pictures; one that is a clip is held at its first frame so it
        // does not animate.
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(icon)) clip->gotoAndStop(1);
    }
    if (!icon) {
        if (m_hooks.log) m_hooks.log(ICON_ERROR + className);
        return;
    }
    m_stone->addChild(icon);
}

} // namespace bingo::round
