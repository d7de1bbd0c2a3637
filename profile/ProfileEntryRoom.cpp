/*
 * Reads a room element once into plain facts, then draws a tile clip from those facts alone. The
 * constructor runs the two steps in that order, copies the locked and expired state into flags,
 * and only then starts the icon, whose load ends later and is tinted by those flags. Listeners
 * hang on m_life, so dropping it in destroy cuts the tile off from late events.
 */
#include "profile/ProfileEntryRoom.h"

#include "framework/display/ClipUtil.h"
#include "runtime/display/Event.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileServices.h"

namespace profile {

RoomTileFacts RoomTileFacts::of(const rt::XmlNode& room, const CollectionRules& rules) {
    RoomTileFacts f;
    const RoomFacts facts = RoomFacts::of(room);
    f.id = facts.id;
    f.level = facts.level;
    f.type = facts.type;
    f.name = room.attribute("name");
    f.progress = rules.progress(f.id, true);
    f.state = rules.tile(room);
    f.bonus = rules.ticketBonus(f.id).text;
    f.expiry = rules.expiryMessage(room);
    // A room that has a parentVintageId but is not enabled gets no vintage notice.
    f.vintage = room.hasAttribute("parentVintageId") && facts.enabled;
    return f;
}

namespace {

// Serves both the Expired state and the wheel case laid over another state. It hides no marks of
// that other state: over an Active tile the ticket icon stays, while the bar's text becomes
// "Expired".
void expiredLook(rt::DisplayObjectContainer* t, const std::string& name) {
    goTo(t, "collectionBar", 4);
    setText(t, "collectionBar.roomexpiredTxt", name);
    show(t, "expiredIcon", true);
    setText(t, "roomfillBar.numbarTxt", "Expired");
    show(t, "roomfillBar.fillBar", false);
    show(t, "roomfillBar.roomBar", false);
    goTo(t, "collectionsIcons", 4);
}

} // namespace

void applyRoomTileLook(rt::DisplayObjectContainer& tile, const RoomTileFacts& f) {
    rt::DisplayObjectContainer* t = &tile;
    fw::ClipUtil::stopAllTimelines(t);
    // All marks start hidden, so each case below only has to show its own.
    for (const char* mark : {"bigcheckIcon", "completeLabel", "newLabel", "lockIcon", "expiredIcon", "ticketIcon", "ticketIcon2",
                             "messageBox"})
        show(t, mark, false);
    show(t, "vintageMsg", f.vintage);
    switch (f.state.state) {
    case RoomState::Complete:
        goTo(t, "collectionBar", 2);
        for (const char* mark : {"bigcheckIcon", "completeLabel", "ticketIcon2"}) show(t, mark, true);
        setText(t, "collectionBar.roomcompleteTxt", f.name);
        setText(t, "roomfillBar.numbarTxt", "Complete");
        setText(t, "ticketIcon2.numbonusTxt", f.bonus);
        break;
    case RoomState::Locked:
        goTo(t, "collectionBar", 3);
        goTo(t, "collectionsIcons", 3);
        show(t, "lockIcon", true);
        setText(t, "collectionBar.roomlockedTxt", f.name);
        setText(t, "roomfillBar.numbarTxt", "Level " + std::to_string(f.level));
        show(t, "roomfillBar.fillBar", false);
        show(t, "roomfillBar.roomBar", false);
        break;
    case RoomState::Expired:
        expiredLook(t, f.name);
        break;
    case RoomState::Active:
        show(t, "ticketIcon", true);
        show(t, "newLabel", f.state.isNew);
        setText(t, "collectionBar.roomactiveTxt", f.name);
        setText(t, "ticketIcon.numbonusTxt", f.bonus);
        setText(t, "roomfillBar.numbarTxt", f.progress.text());
        // The fraction is used directly as the scale: 0.25 draws the bar at a quarter of its
        // unscaled width.
        if (auto bar = childAt(t, "roomfillBar.fillBar")) bar->setScaleX(f.progress.fraction());
        break;
    }
    // Independent of the state: whichever case ran, a non-empty message opens the box.
    if (!f.expiry.empty()) {
        show(t, "messageBox", true);
        setText(t, "messageBox.roomexpiresTxt", f.expiry);
    }
    // A wheel collection whose wheel room has ended looks expired on top of
    // whatever it showed; its icon keeps its colours.
    if (f.state.shownExpired && f.state.state != RoomState::Expired) expiredLook(t, f.name);
}

ProfileEntryRoom::ProfileEntryRoom(rt::XmlNode room, const ProfileServices& services, bool mobile)
    : m_item(std::move(room)) {
    // A std::logic_error is not a std::runtime_error, so the handler around tile creation in
    // drawTiles does not catch it.
    if (!services.rules) throw std::logic_error("a room tile needs the collection rules");
    m_facts = RoomTileFacts::of(m_item, *services.rules);
    m_content = makeArt("itemcollectionMc");
    if (auto help = childAt(m_content.get(), "helpBtn")) {
        if (!mobile && m_facts.type == "wheelCollection") {
            // The opener is copied into the handler, which therefore needs nothing from services
            // later.
            help->addEventListener(rt::MouseEvent::CLICK, m_life, [open = services.wheelHelp](rt::Event&) {
                if (open) open();
            });
        } else {
            help->setVisible(false);
        }
    }
    applyRoomTileLook(*m_content, m_facts);
    // Both flags follow the state itself, not shownExpired. A wheel tile that merely looks expired
    // keeps m_expired false, so onIconLoaded leaves its icon in colour.
    m_locked = m_facts.state.state == RoomState::Locked;
    m_expired = m_facts.state.state == RoomState::Expired;
    auto icons = childAs<rt::DisplayObjectContainer>(m_content.get(), "collectionsIcons");
    if (icons && services.assetUrl) {
        const std::string path = "mobile/btn_main/btn_main_" + std::to_string(m_facts.id) + "_carrousel.png";
        // The icon takes the size of its holder as it stands after the look was applied. Room 12
        // loads "btn_main_12_carrousel.png".
        m_icon = std::make_unique<fw::LoadingImage>(services.assetUrl(path), icons, icons->width(), icons->height(), false, true);
        m_icon->addEventListener(fw::LoadingImage::FINISHED, m_life, [this](rt::Event&) { onIconLoaded(); });
    }
}

ProfileEntryRoom::~ProfileEntryRoom() { destroy(); }

void ProfileEntryRoom::onIconLoaded() {
    if (!m_content || (!m_locked && !m_expired)) return;
    if (auto icons = childAt(m_content.get(), "collectionsIcons")) greyOut(*icons, m_locked ? 20 : 0);
}

// m_content doubles as the alive mark, so a second call, such as the destructor's after an
// explicit destroy, does nothing. Listeners go first, then the icon, then the clip that holds it.
void ProfileEntryRoom::destroy() {
    if (!m_content) return;
    m_life.reset();
    if (m_icon) m_icon->destroy();
    m_icon.reset();
    if (auto* parent = m_content->parent()) parent->removeChild(*m_content);
    m_content.reset();
}

} // namespace profile
