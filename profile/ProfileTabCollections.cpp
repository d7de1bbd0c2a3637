/*
 * Shows the room list as tiles, pet rows or the panda view, chosen by the list entry at
 * m_currentDoor. fillInfo rebuilds the list and the panel and returns to the first entry, then
 * calls updateCollections, which clears and redraws the views for the current entry. A tile click
 * runs through onTileClick and enterToRoom to openPage, while gotoRoom reaches openPage directly.
 * Listeners on tiles live in m_tileLife, renewed with each redraw; the checkbox listener lives in
 * m_life until destroy.
 */
#include "profile/ProfileTabCollections.h"

#include "content/RoomRoles.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/display/ClipUtil.h"
#include "framework/dev/Dev.h"
#include "profile/CollectionRules.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"

namespace profile {

namespace {

constexpr double kPetRowPitch = 110;
// The tutorial's grid cell, web and devices.
constexpr double kItemWidth[2] = {159, 163};
constexpr double kItemHeight[2] = {46, 142};

// An unset tutorialShowing counts as no tutorial.
bool running(const ProfileServices& s) { return s.tutorialShowing && s.tutorialShowing(); }

} // namespace

// services is kept by reference and must outlive the tab. The checkbox listener is attached before
// check(), so a CHANGE raised there already runs fillInfo, at a time when m_pandas is still null;
// updateCollections tests for that. The closing fillInfo draws with everything in place.
ProfileTabCollections::ProfileTabCollections(std::shared_ptr<rt::DisplayObjectContainer> content,
                                             std::optional<ProfileFriend> viewed, const ProfileServices& services,
                                             bool mobile, std::function<std::shared_ptr<rt::DisplayObject>()> jewelBoard)
    : m_content(std::move(content)), m_friend(std::move(viewed)), m_services(services), m_mobile(mobile),
      m_jewelBoard(std::move(jewelBoard)) {
    showContent();
    m_list.entries = {kWeeklyEntry};
    if (auto box = childAs<rt::DisplayObjectContainer>(screen(), "showexpiredcheckBox")) {
        m_filter = fw::create<fw::CheckBox>(fw::PropertySet::withContent(box), fw::CheckBoxOptions{});
        m_filter->addEventListener(rt::Event::CHANGE, m_life, [this](rt::Event&) { toggleFilter(); });
        m_filter->check();
    }
    // The panda view gets a getter instead of a panel pointer because fillInfo replaces the panel
    // each time it runs.
    if (auto s = childAs<rt::DisplayObjectContainer>(m_content.get(), "roomscreenMc"))
        m_pandas = std::make_unique<PandaCollectionsView>(s, [this] { return m_panel.get(); }, m_services,
                                                          m_friend ? &*m_friend : nullptr, m_mobile);
    fillInfo();
}

ProfileTabCollections::~ProfileTabCollections() { destroy(); }

rt::DisplayObjectContainer* ProfileTabCollections::screen() const {
    return childAs<rt::DisplayObjectContainer>(m_content.get(), "roomscreenMc").get();
}

// Besides the first display, this brings the list back when openPage fails to build a room page.
void ProfileTabCollections::showContent() {
    if (!m_content) return;
    for (int i = 0; i < m_content->numChildren(); ++i) m_content->getChildAt(i)->setVisible(false);
    show(m_content.get(), "roomscreenMc", true);
}

// An index past the end, or an empty list, falls back to the weekly entry. With three entries,
// index 2 gives the last one and index 3 the weekly one.
std::int32_t ProfileTabCollections::indexDoor() const {
    return m_currentDoor < m_list.entries.size() ? m_list.entries[m_currentDoor] : kWeeklyEntry;
}

// Gathers the catalogue and role data for buildEntryList. Without a catalogue the result keeps its
// defaults and holds no rooms.
EntryListInput ProfileTabCollections::entryInput() const {
    EntryListInput in;
    const content::Rooms* rooms = m_services.rooms ? m_services.rooms() : nullptr;
    if (!rooms) return in;
    for (const auto& room : rooms->allRooms()) {
        EntryRoom r;
        r.id = static_cast<std::int32_t>(room.attributeInt("id"));
        // Only the exact text "true" counts; a missing attribute means not enabled.
        r.enabled = room.attribute("enabled") == "true";
        r.started = room.attribute("moredate") == "true";
        r.vintageMember = room.hasAttribute("parentVintageId");
        r.element = room;
        in.rooms.push_back(std::move(r));
    }
    in.blackOutId = m_services.roles ? m_services.roles->blackOutId : 0;
    // Id 0 stands for no blackout room, so its start day is not asked for.
    in.blackOutStartsLater = in.blackOutId != 0 && rooms->dayLeftStartBlackOut(in.blackOutId) > 0;
    if (const content::RoomData* vintage = rooms->vintageRoomData()) {
        VintageSet set;
        set.id = vintage->id;
        set.running = vintage->enabled;
        // Without a room set the vintage entry is still passed on, with its list left as
        // constructed.
        if (vintage->vintageRoomSet) set.rooms = *vintage->vintageRoomSet;
        in.vintage = set;
    }
    in.wheelRoom = m_services.wheelRoom ? m_services.wheelRoom() : 0;
    in.leaveOutNotRunning = m_filterDisabledRooms;
    return in;
}

void ProfileTabCollections::fillInfo() {
    if (!m_content) return;
    // The old panel is taken down before a new one is made over the same "panel_mc" clip.
    if (m_panel) m_panel->destroy();
    m_panel.reset();
    fw::ClipUtil::stopAllTimelines(screen());
    m_list = buildEntryList(entryInput());
    // The index belonged to the previous list and could now point at another room.
    m_currentDoor = 0;
    if (auto panelClip = childAs<rt::DisplayObjectContainer>(screen(), "panel_mc")) {
        // The placeholder and separator are hidden but stay in the clip, since drawTiles measures
        // them for the grid.
        show(panelClip.get(), "itemCollectionPh", false);
        show(panelClip.get(), "ItemCollectionsMcSeparator", false);
        fw::PanelOptions options;
        options.autoDestroy = false;
        options.orientation = fw::Panel::HORIZONTAL;
        options.swipe = m_mobile;
        m_panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    }
    updateCollections();
    if (!m_mobile) show(screen(), "premiumEffect", m_services.premium && m_services.premium());
}

// The weekly collection is given a room element of its own so that ProfileEntryRoom can treat it
// like a catalogue room. m_weekly holds the document; each call replaces the previous one.
rt::XmlNode ProfileTabCollections::weeklyRoom() {
    m_weekly = rt::XmlDocument::parseOrThrow(
        R"(<room id="0" name="Weekly Bonus" enabled="true" level="1" mysteryRoom="false"><dates starts="1" ends="9999999999"/></room>)");
    return m_weekly->root();
}

// Listeners are dropped and the panel emptied before the tiles and rows that hold the clips are
// destroyed. updateCollections needs this before drawing, because drawTiles numbers new tiles from
// the size of m_items.
void ProfileTabCollections::clearViews() {
    m_tileLife.reset();
    if (m_panel) m_panel->removeAll();
    m_items.clear();
    m_petRows.clear();
}

void ProfileTabCollections::updateCollections() {
    rt::DisplayObjectContainer* s = screen();
    if (!s) return;
    const std::int32_t roomId = indexDoor();
    const content::Rooms* rooms = m_services.rooms ? m_services.rooms() : nullptr;
    const std::int32_t puppyRoom = m_services.roles ? m_services.roles->puppyRoomId : -1;
    if (roomId == kWeeklyEntry) {
        show(s, "lock", false);
        setText(s, "nameTxt", localeText("IDS_TAVI_PROFILE_WEEKLY"));
        setText(s, "glimmoProgress.numberIconTxt",
                std::to_string(m_services.glimmoTicketsByRoom ? m_services.glimmoTicketsByRoom(0) : 0));
        setText(s, "glimmoProgress.titleIconTxt", "tickets");
    } else if (roomId == puppyRoom && rooms) {
        const rt::XmlNode room = rooms->room(roomId);
        setText(s, "nameTxt", room.attribute("name"));
        // A missing room level and an unset player level both count as 1. Level 5 shows the lock
        // to a player at level 4, but not to one at level 5.
        show(s, "lock", room.attributeInt("level", 1) > (m_services.level ? m_services.level() : 1));
    }
    clearViews();
    // The panel comes back on every redraw: only the caterpillar room hides it.
    if (m_panel && m_panel->content()) m_panel->content()->setVisible(true);
    if (m_pandas) m_pandas->showPandas(roomId == kPandaRoom);
    // The panda view does its own drawing, so no tiles follow. This early return has to hide the
    // loading screen itself, as it skips the call at the end.
    if (roomId == kPandaRoom) {
        if (m_mobile && m_services.hideLoading) m_services.hideLoading();
        return;
    }
    const std::int32_t caterpillar = m_services.roles ? m_services.roles->caterpillarRoomId : -1;
    if (roomId == caterpillar && m_panel && m_panel->content()) m_panel->content()->setVisible(false);
    // The weekly entry is excluded by name, so a puppy role id equal to kWeeklyEntry cannot turn
    // the weekly view into pet rows.
    if (roomId == puppyRoom && roomId != kWeeklyEntry) {
        drawPets(roomId);
    } else {
        setText(s, "numbonusTxt", "+" + std::to_string(m_services.glimmoTickets ? m_services.glimmoTickets() : 0));
        drawTiles();
    }
    if (m_mobile && m_services.hideLoading) m_services.hideLoading();
}

// Fills the grid column by column, two tiles high. With cells 150 wide and a gap of 10, tiles 0
// and 1 share x 0, and tile 2 starts the next column at x 160 in the upper row.
void ProfileTabCollections::drawTiles() {
    if (!m_panel) return;
    auto panelClip = m_panel->content();
    auto placeholder = childAt(panelClip.get(), "itemCollectionPh");
    auto separator = childAt(panelClip.get(), "ItemCollectionsMcSeparator");
    const double phW = placeholder ? placeholder->width() : kItemWidth[0];
    const double phH = placeholder ? placeholder->height() : kItemHeight[0];
    const double gap = separator ? separator->width() : 0;
    const bool tutorial = running(m_services);
    std::size_t column = 0;
    for (std::int32_t id : tiledEntries(m_list, m_filterDisabledRooms, m_services.isProRoom)) {
        // A non-weekly id must have a candidate in m_list, since the result is dereferenced
        // directly.
        const rt::XmlNode room = id == kWeeklyEntry ? weeklyRoom() : candidate(m_list, id)->element;
        std::unique_ptr<ProfileEntryRoom> tile;
        // A tile that cannot be made ends the drawing; the tiles added before it stay.
        try {
            tile = std::make_unique<ProfileEntryRoom>(room, m_services, m_mobile);
        } catch (const std::runtime_error& e) {
            fw::Dev::log(std::string("profile: no room tile: ") + e.what());
            return;
        }
        // n is the index this tile will have in m_items, and the click handler captures it. The
        // order of m_items must therefore not change until the next clearViews.
        const std::size_t n = m_items.size();
        const auto& clip = tile->content();
        clip->setName("item" + std::to_string(n));
        // On devices the clip keeps its own size, though the spacing still comes from the
        // placeholder.
        if (!m_mobile) {
            clip->setWidth(phW);
            clip->setHeight(phH);
        }
        if (!tutorial || id == kWeeklyEntry) {
            clip->setX(static_cast<double>(column) * (phW + gap));
            clip->setY(static_cast<double>(n % 2) * phH);
            // The column moves on only after the lower tile, the one with an odd n.
            if (n % 2 == 1) ++column;
        } else {
            const int device = m_mobile ? 1 : 0;
            clip->setX(static_cast<double>(n % 2) * kItemWidth[device]);
            clip->setY(static_cast<double>(n / 4) * kItemHeight[device]);
        }
        // A locked tile answers no click (its lock and level say why), so it
        // takes none: only a running tutorial listens to every tile.
        if (tutorial || !tile->locked())
            clip->addEventListener(rt::MouseEvent::CLICK, m_tileLife, [this, n](rt::Event& e) { onTileClick(n, e); });
        clip->addEventListener(ProfileEntryRoom::EVENT_ROOM_EXPIRED, m_tileLife, [this](rt::Event&) { updateCollections(); });
        m_panel->addChild(clip);
        m_items.push_back(std::move(tile));
    }
}

// Builds one row per pet from consecutive groups of the room's items, sorts the rows by
// completeness, then writes the totals. If a row cannot be built it returns before placing any,
// leaving m_petRows empty.
void ProfileTabCollections::drawPets(std::int32_t roomId) {
    if (m_jewelBoard)
        if (auto board = m_jewelBoard()) board->setVisible(false);
    const auto items = m_services.rules ? m_services.rules->items(roomId) : std::vector<eco::CollectionItemPtr>{};
    // Integer division drops a last group with fewer than kItemsPerPet items.
    const std::size_t pets = items.size() / kItemsPerPet;
    int puppies = 0, kittens = 0;
    std::vector<std::unique_ptr<ProfileEntryPuppy>> complete, incomplete;
    const nlohmann::json* friendItems = m_friend ? &m_friend->collections : nullptr;
    for (std::size_t p = 0; p < pets; ++p) {
        std::vector<eco::CollectionItemPtr> four(items.begin() + static_cast<std::ptrdiff_t>(p * kItemsPerPet),
                                                 items.begin() + static_cast<std::ptrdiff_t>((p + 1) * kItemsPerPet));
        std::unique_ptr<ProfileEntryPuppy> row;
        try {
            row = std::make_unique<ProfileEntryPuppy>(static_cast<int>(p), std::move(four), friendItems, m_services);
        } catch (const std::runtime_error& e) {
            fw::Dev::log(std::string("profile: no pet row: ") + e.what());
            return;
        }
        puppies += row->puppyComplete();
        kittens += row->kittenComplete();
        if (m_panel) m_panel->addChild(row->content());
        (row->complete() ? complete : incomplete).push_back(std::move(row));
    }
    // Unfinished pets come first, each group keeping its item order. If pet 0 is complete and pets
    // 1 and 2 are not, pet 1 sits at y 0, pet 2 at 110 and pet 0 at 220.
    double y = 0;
    for (auto* group : {&incomplete, &complete})
        for (auto& row : *group) {
            row->content()->setY(y);
            y += kPetRowPitch;
            m_petRows.push_back(std::move(row));
        }
    rt::DisplayObjectContainer* s = screen();
    goTo(s, "glimmoProgress", "petProgress");
    // Puppies and kittens are each counted against half of the pets: with 20 pets, both texts end
    // in "/10".
    const std::string half = std::to_string(pets / 2);
    setText(s, "glimmoProgress.puppies_number_text", std::to_string(puppies) + "/" + half);
    setText(s, "glimmoProgress.kittens_number_text", std::to_string(kittens) + "/" + half);
    setText(s, "glimmoProgress.total_pets_number_text", std::to_string(puppies + kittens) + "/" + std::to_string(pets));
}

void ProfileTabCollections::onTileClick(std::size_t n, rt::Event& e) {
    if (n >= m_items.size()) return;
    ProfileEntryRoom& tile = *m_items[n];
    // Climbs from the clicked object to the tile's clip. A help button on the way means the click
    // belongs to that button's own listener, so no page opens.
    for (auto* target = dynamic_cast<rt::DisplayObject*>(e.target()); target && target != tile.content().get();
         target = target->parent())
        if (target->name() == "helpBtn") return;
    const bool weekly = tile.item().attributeInt("id") == kWeeklyEntry;
    // This comes before the lock test, so in a tutorial even a locked tile triggers the callback.
    // Without a callback the click does nothing.
    if (running(m_services) && !weekly) {
        // The callback is taken out before it runs, so it fires once and may itself set a new one
        // without having it wiped.
        auto callback = std::move(m_itemPopupCallBack);
        m_itemPopupCallBack = nullptr;
        if (callback) callback();
        return;
    }
    // Tiles drawn during a tutorial listen even when locked, and may still be there after it ends.
    if (tile.locked()) return;
    enterToRoom(static_cast<int>(n));
}

// A negative roomId selects by position; otherwise position is ignored and the first tile with
// that id is used. No match, or a position out of range, opens nothing.
void ProfileTabCollections::enterToRoom(int position, std::int32_t roomId) {
    const ProfileEntryRoom* tile = nullptr;
    if (roomId < 0) {
        if (position >= 0 && static_cast<std::size_t>(position) < m_items.size()) tile = m_items[static_cast<std::size_t>(position)].get();
    } else {
        for (const auto& t : m_items)
            if (t->item().attributeInt("id") == roomId) {
                tile = t.get();
                break;
            }
    }
    if (!tile) return;
    openPage(tile->item());
    if (m_services.collectionCompleteDue && m_services.collectionCompleteDue() && m_services.collectionComplete)
        m_services.collectionComplete();
}

void ProfileTabCollections::openPage(const rt::XmlNode& room) {
    // The old page is torn down but its object is kept in m_retiredPage, because it may be the
    // caller further up the stack. The page retired before it is freed here.
    if (m_page) {
        m_page->destroy();
        m_retiredPage = std::move(m_page);
    }
    std::shared_ptr<rt::DisplayObjectContainer> board;
    // The board is passed on as null when it is not a container.
    if (m_jewelBoard) board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_jewelBoard());
    try {
        m_page = std::make_unique<ProfileTabRoomCollections>(room, m_content, *this, m_services, m_mobile, std::move(board));
    } catch (const std::runtime_error& e) {
        fw::Dev::log(std::string("profile: no room collection page: ") + e.what());
        showContent();
        return;
    }
    m_pageOpen = true;
    // A callback that was waiting for a page moves to this one. The explicit null is needed
    // because a moved-from std::function has an unspecified value.
    if (m_itemPopupCallBack) {
        m_page->setItemPopupCallBack(std::move(m_itemPopupCallBack));
        m_itemPopupCallBack = nullptr;
    }
}

// From here roomPage returns null, so a callback set afterwards waits in the tab instead of going
// to the finished page.
void ProfileTabCollections::clearProfileTabRoomCollections() {
    m_pageOpen = false;
    if (m_page) m_retiredPage = std::move(m_page);
}

// A second call before the callback is used replaces the first.
void ProfileTabCollections::setItemPopupCallBack(std::function<void()> callback) {
    if (ProfileTabRoomCollections* page = roomPage()) return page->setItemPopupCallBack(std::move(callback));
    m_itemPopupCallBack = std::move(callback);
}

void ProfileTabCollections::gotoRoom(std::uint32_t roomId) {
    m_currentDoor = 0;
    for (std::size_t i = 0; i < m_list.entries.size(); ++i)
        if (static_cast<std::int64_t>(m_list.entries[i]) == static_cast<std::int64_t>(roomId)) {
            m_currentDoor = i;
            break;
        }
    const bool inRoom = m_services.currentRoomId && m_services.currentRoomId() > 0;
    // In the lobby without a tutorial only the entry is chosen; nothing is redrawn until the next
    // updateCollections.
    if (!inRoom && !running(m_services)) return;
    // The page opens only for a room that already has a tile; this does not draw one.
    for (const auto& t : m_items)
        if (t->item().attributeInt("id") == static_cast<std::int64_t>(roomId)) {
            openPage(t->item());
            return;
        }
}

// The flag is flipped, not read from the checkbox, so it follows the number of CHANGE events. It
// starts false, and the first one leaves out the rooms that are not running.
void ProfileTabCollections::toggleFilter() {
    m_filterDisabledRooms = !m_filterDisabledRooms;
    fillInfo();
}

// m_content marks the tab as alive, so a repeated call returns at once. The panda view goes first
// because its getter reads m_panel, and clearViews must run while the panel still exists. The
// content goes last, after the pages that were given it.
void ProfileTabCollections::destroy() {
    if (!m_content) return;
    m_pandas.reset();
    clearViews();
    m_pageOpen = false;
    m_page.reset();
    m_retiredPage.reset();
    if (m_panel) m_panel->destroy();
    m_panel.reset();
    if (m_filter) m_filter->destroy();
    m_filter.reset();
    m_life.reset();
    m_content.reset();
}

} // namespace profile
