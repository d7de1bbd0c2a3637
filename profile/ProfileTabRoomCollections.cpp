/*
 * Builds one room's page inside the shared content clip, choosing among three layouts by room id.
 * The constructor hides whatever the content holds, fetches the room's items and runs one builder,
 * which sets m_screen and shows it. The jewel and collectible layouts both go through buildTiles,
 * whose tiles open a popup on click and can call back to check the jewel total. Leaving runs
 * destroy first and then hands control to the owning tab; a reload does the same and then enters
 * the room again. Listeners and the popup's update callback are tied to m_life, so it must be
 * reset before the tiles go.
 */
#include "profile/ProfileTabRoomCollections.h"

#include "content/RoomRoles.h"
#include "content/Rooms.h"
#include "framework/display/ClipUtil.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "economy/collections/Collections.h"
#include "profile/CollectionRules.h"
#include "profile/PatternProfile.h"
#include "profile/ProfileArt.h"
#include "runtime/display/MovieClip.h"
#include "profile/ProfileTabCollections.h"
#include "runtime/display/Event.h"

namespace profile {

namespace {

// Vertical distance between pet rows: the third row sits at 220.
constexpr double kPetRowPitch = 110;

// Spaces out the first ampersand only and adds a colon, so "Cats&Dogs" becomes "Cats & Dogs:". The
// name is taken by value because it is edited in place.
std::string roomTitle(std::string name) {
    if (const std::size_t amp = name.find('&'); amp != std::string::npos) name.replace(amp, 1, " & ");
    return name + ":";
}

void showAll(rt::DisplayObjectContainer* root, std::initializer_list<const char*> paths, bool on) {
    for (const char* p : paths) show(root, p, on);
}

} // namespace

ProfileTabRoomCollections::ProfileTabRoomCollections(const rt::XmlNode& room, std::shared_ptr<rt::DisplayObjectContainer> content,
                                                     ProfileTabCollections& tab, const ProfileServices& services, bool mobile,
                                                     std::shared_ptr<rt::DisplayObjectContainer> jewelBoard)
    : m_room(room), m_roomId(static_cast<std::int32_t>(room.attributeInt("id"))), m_mystery(room.attribute("mysteryRoom") == "true"),
      m_content(std::move(content)), m_tab(tab), m_services(services), m_mobile(mobile), m_board(std::move(jewelBoard)) {
    // Without content nothing is built and m_screen stays null, as it also does when the chosen
    // screen clip is missing.
    if (!m_content) return;
    // Hides every screen, so that just the one its builder turns on is seen.
    for (int i = 0; i < m_content->numChildren(); ++i) m_content->getChildAt(i)->setVisible(false);
    m_list = m_services.rules ? m_services.rules->items(m_roomId) : std::vector<eco::CollectionItemPtr>{};
    // With no roles service the id to match is -1, so a room with an ordinary id goes on to the
    // jewel test and then to the collectibles.
    const std::int32_t pets = m_services.roles ? m_services.roles->puppyRoomId : -1;
    if (m_roomId == pets) buildPets();
    else if (m_roomId == kJewelRoom) buildJewels();
    else buildCollectibles();
    if (!m_screen) return;
    if (auto backBtn = childAt(m_screen.get(), "backBtn"))
        backBtn->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { back(); });
}

ProfileTabRoomCollections::~ProfileTabRoomCollections() { destroy(); }

bool ProfileTabRoomCollections::tutorial() const { return m_services.tutorialShowing && m_services.tutorialShowing(); }

std::shared_ptr<fw::Panel> ProfileTabRoomCollections::makePanel(const std::string& path, bool horizontal, bool swipe) {
    auto clip = childAs<rt::DisplayObjectContainer>(m_screen.get(), path);
    if (!clip) return nullptr;
    fw::PanelOptions options;
    // The page destroys its panels itself in destroy, so they must not do it on their own.
    options.autoDestroy = false;
    options.orientation = horizontal ? fw::Panel::HORIZONTAL : fw::Panel::VERTICAL;
    options.swipe = swipe;
    return fw::create<fw::Panel>(fw::PropertySet::withContent(clip), options);
}

// Cuts the item list into consecutive groups of kItemsPerPet, one row per group. Items left over
// after the last full group are ignored, because the division rounds down.
void ProfileTabRoomCollections::buildPets() {
    m_screen = childAs<rt::DisplayObjectContainer>(m_content.get(), "petscreenMc");
    if (!m_screen) return;
    m_screen->setVisible(true);
    rt::DisplayObjectContainer* box = childAs<rt::DisplayObjectContainer>(m_screen.get(), "petsboxMc").get();
    setText(box, "total_title_txt", localeText("IDS_TAVI_COLLECTIONS_TAB_TOTAL"));
    setText(box, "completed_txt", localeText("IDS_TAVI_COLLECTIONS_TAB_COMPLETED"));
    m_pets = makePanel("petscollectionboxMc.panelPuppy_mc", false, m_mobile);
    const std::size_t pets = m_list.size() / kItemsPerPet;
    int puppies = 0, kittens = 0;
    std::vector<std::unique_ptr<ProfileEntryPuppy>> finished, unfinished;
    for (std::size_t p = 0; p < pets; ++p) {
        std::vector<eco::CollectionItemPtr> four(m_list.begin() + static_cast<std::ptrdiff_t>(p * kItemsPerPet),
                                                 m_list.begin() + static_cast<std::ptrdiff_t>((p + 1) * kItemsPerPet));
        // The row keeps its place in the item list as its index, even though it may be shown
        // elsewhere once the rows are sorted.
        auto row = std::make_unique<ProfileEntryPuppy>(static_cast<int>(p), std::move(four), nullptr, m_services);
        puppies += row->puppyComplete();
        kittens += row->kittenComplete();
        if (m_pets) m_pets->addChild(row->content());
        (row->complete() ? finished : unfinished).push_back(std::move(row));
    }
    // Unfinished pets come first, each group keeping list order. With three pets of which only the
    // second is finished, the first lies at 0, the third at 110 and the second at 220. m_petRows
    // follows this shown order, not the list order.
    double y = 0;
    for (auto* group : {&unfinished, &finished})
        for (auto& row : *group) {
            row->content()->setY(y);
            y += kPetRowPitch;
            m_petRows.push_back(std::move(row));
        }
    // Puppies and kittens are each counted out of half the pets: 10 pets give "/5" for both.
    const std::string half = std::to_string(pets / 2);
    const std::string title = roomTitle(m_room.attribute("name"));
    // Both colour sets get their texts; which one is seen is settled below, orange for a complete
    // room and blue otherwise.
    for (const char* colour : {"orange", "blue"}) {
        const std::string c = colour;
        setText(box, "puppies_txt_" + c, localeText("IDS_TAVI_COLLECTIONS_TAB_PUPPIES") + std::to_string(puppies) + "/" + half);
        setText(box, "kittens_txt_" + c, localeText("IDS_TAVI_COLLECTIONS_TAB_KITTENS") + std::to_string(kittens) + "/" + half);
        setText(box, "room_title_" + c, title);
        setText(box, "description_txt_" + c, localeText("IDS_TAVI_COLLECTIONS_TAB_DESCRIPTION"));
    }
    setText(box, "total_txt", std::to_string(puppies + kittens) + "/" + std::to_string(pets));
    // Every pet complete, none at all included.
    const bool complete = static_cast<std::size_t>(puppies + kittens) == pets;
    showAll(box, {"rayos_orange", "puppies_txt_orange", "kittens_txt_orange", "room_title_orange", "description_txt_orange",
                  "completed_txt", "orangepatternPanel", "tick"},
            complete);
    showAll(box, {"puppies_txt_blue", "kittens_txt_blue", "room_title_blue", "description_txt_blue", "total_title_txt", "total_txt",
                  "bluepatternPanel"},
            !complete);
    show(m_screen.get(), "playroomBtn", false);
}

void ProfileTabRoomCollections::buildJewels() {
    m_screen = childAs<rt::DisplayObjectContainer>(m_content.get(), "patternscreenMc");
    if (!m_screen) return;
    m_screen->setVisible(true);
    show(m_screen.get(), "playroomBtn", false);
    rt::DisplayObjectContainer* box = childAs<rt::DisplayObjectContainer>(m_screen.get(), "patternboxMc").get();
    const Progress jewels = m_services.rules ? m_services.rules->progress(m_roomId, false) : Progress{};
    const std::string name = m_room.attribute("name");
    setText(box, "room_title", name);
    setText(box, "room_title_incomplete", name);
    setText(box, "numroom_title", jewels.text());
    setText(box, "numroom_title_incomplete", jewels.text());
    setText(box, "ticketsText", "tickets");
    const std::int64_t prize = m_services.glimmoTicketsByRoom ? m_services.glimmoTicketsByRoom(kJewelRoom) : 0;
    setText(box, "numticketsText", "+" + std::to_string(prize));
    // A goal of zero does not count as complete here, so a room without rules or progress shows
    // the incomplete look.
    const bool complete = jewels.goal > 0 && jewels.complete();
    showAll(box, {"completedTxt", "orangepatternPanel", "ticketpatternIcon.tick", "texturetickets"}, complete);
    showAll(box, {"room_title_incomplete", "numroom_title_incomplete", "descriptionTxt", "bluepatternPanel"}, !complete);
    // Must run before the tiles are built: it puts each socket back on its first frame, which
    // would undo what the tiles have lit.
    if (m_mobile) prepareJewelSockets();
    buildTiles(true, nullptr);
}

void ProfileTabRoomCollections::buildCollectibles() {
    m_screen = childAs<rt::DisplayObjectContainer>(m_content.get(), "collectiblescreenMc");
    if (!m_screen) return;
    m_screen->setVisible(true);
    rt::DisplayObjectContainer* box = childAs<rt::DisplayObjectContainer>(m_screen.get(), "panelcollectibleMc").get();
    const std::string title = m_room.attribute("name") + ":";
    setText(box, "room_title", title);
    setText(box, "room_title_incomplete", title);
    // Without rules the bonus is worked out from zeros, so both labels still get a text.
    const TicketBonus bonus = m_services.rules ? m_services.rules->ticketBonus(m_roomId) : ticketBonus(0, 0);
    setText(box, "ticketBonus.numdailyticketTxt", bonus.text);
    setText(box, "ticketBonusIncomplete.numdailyticketTxt_incomplete", bonus.text);
    show(box, "ticketBonus.dailyticketTxt", bonus.dailyLabel);
    show(box, "ticketBonusIncomplete.dailyticketTxt_incomplete", bonus.dailyLabel);
    // Swiping is for devices only, and it is held back while the tutorial is showing.
    m_strip = makePanel("panel_mc", true, m_mobile && !tutorial());
    // The placeholder is hidden, but its size is still wanted for the tiles. This pointer keeps it
    // alive while buildTiles uses the bare one.
    auto placeholder = m_strip ? childAt(m_strip->content().get(), "itemCollectiblePh") : nullptr;
    if (placeholder) placeholder->setVisible(false);
    const Progress progress = m_services.rules ? m_services.rules->progress(m_roomId, false) : Progress{};
    setText(box, "numroom_title", progress.text());
    setText(box, "numroom_title_incomplete", progress.text());
    // The weekly room counts as live whatever its "enabled" attribute says.
    const bool live = m_roomId == kWeeklyRoom || m_room.attribute("enabled") == "true";
    const bool complete = progress.goal > 0 && progress.complete();
    showAll(box, {"collectiblesBack", "completedTxt", "room_title", "numroom_title", "ticketBonus"}, complete);
    // Exactly one lock is shown: orange when live and complete, blue when live and incomplete,
    // grey when not live.
    show(box, "gloworangeLock", complete && live);
    showAll(box, {"collectiblesBack_incomplete", "room_title_incomplete", "numroom_title_incomplete", "ticketBonusIncomplete"},
            !complete);
    showAll(box, {"descriptionTxt", "glowblueLock"}, !complete && live);
    show(box, "glowgreyLock", !live);
    buildTiles(false, placeholder.get());
}

// Makes one tile per item, in list order, so a tile's index in m_items matches its item's in
// m_list. A null placeholder leaves the tiles at their own size.
void ProfileTabRoomCollections::buildTiles(bool jewelScreen, rt::DisplayObject* placeholder) {
    const bool inTutorial = tutorial();
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        std::unique_ptr<ProfileEntry> tile;
        try {
            tile = std::make_unique<ProfileEntry>(nullptr, m_list[i], nullptr, m_services, m_mobile, false, m_mystery);
        } catch (const std::runtime_error& e) {
            fw::Dev::log(std::string("profile: no item tile: ") + e.what());
            // The first tile that cannot be made ends the loop. Those already built stay in place
            // and usable.
            return;
        }
        tile->setJewelVerificationFunction([this] { verifyJewelsUnblocked(); });
        const auto& clip = tile->content();
        if (!m_mobile && !jewelScreen && placeholder) {
            clip->setWidth(placeholder->width());
            clip->setHeight(placeholder->height());
        }
        if (jewelScreen) {
            // The board is handed over before the patterns are set up on it. Outside the jewel
            // room the board is hidden instead.
            tile->setPatternMc(m_board);
            tile->initializePatterns();
        } else if (m_board) {
            m_board->setVisible(false);
        }
        clip->setName("item" + std::to_string(i));
        // Normally the tiles fill columns of two and grow to the right: tile 5 lies at x 240, y
        // 120. In the tutorial they fill rows of two and grow downwards, which puts tile 5 at x
        // 120, y 240. The index is divided as an integer before the cast, so the column or row is
        // whole.
        if (!inTutorial) {
            clip->setX(static_cast<double>(i / 2) * kItemCell);
            clip->setY(static_cast<double>(i % 2) * kItemCell);
        } else {
            clip->setX(static_cast<double>(i % 2) * kItemCell);
            clip->setY(static_cast<double>(i / 2) * kItemCell);
        }
        // Captures the index rather than the tile; openItem checks it against the tiles present at
        // the time of the click.
        clip->addEventListener(rt::MouseEvent::CLICK, m_life, [this, i](rt::Event&) { openItem(i); });
        if (m_strip && !jewelScreen) m_strip->addChild(clip);
        m_items.push_back(std::move(tile));
    }
}

std::shared_ptr<ItemPopup> ProfileTabRoomCollections::openItem(std::size_t i) {
    auto* manager = fw::UIManager::i();
    if (!manager || i >= m_items.size()) return nullptr;
    // The popup gets the facts of all the tiles plus the starting index, not just those of the
    // tile clicked.
    std::vector<ItemTileFacts> tiles;
    for (const auto& t : m_items) tiles.push_back({t->item(), t->lock(), t->getCount()});
    const bool inTutorial = tutorial();
    ItemPopupOptions options;
    // The update rebuilds the page through this object, so it is guarded by m_life, which destroy
    // resets.
    options.update = m_life.guard([this] { reload(); });
    options.mystery = inTutorial ? false : m_mystery;
    options.tutorial = inTutorial;
    auto popup = fw::create<ItemPopup>(m_services, m_mobile, std::move(tiles), i, std::move(options));
    manager->addPopUpScreen(popup);
    if (inTutorial) {
        // Runs once, after the popup is on the screen, and only in the tutorial. It is moved out
        // and the member cleared before the call, so a callback that sets a new one does not have
        // it wiped afterwards.
        auto callback = std::move(m_itemPopupCallBack);
        m_itemPopupCallBack = nullptr;
        if (callback) callback();
    }
    return popup;
}

// Called by the tiles and open to outside callers. Without a collections service the sum stays 0
// and the board is left alone.
void ProfileTabRoomCollections::verifyJewelsUnblocked() {
    std::int64_t jewels = 0;
    if (m_services.collections)
        if (eco::Collections* collections = m_services.collections())
            for (const auto& item : m_list) jewels += std::min<std::int64_t>(collections->count(item->key), kJewelsPerItem);
    // All 60 are needed; a sum of 59 changes nothing.
    if (jewels < kAllJewels || !m_board) return;
    const std::int32_t shown = m_services.patternProfile ? m_services.patternProfile->verifyAllJewelsUnlocked() : 0;
    // Zero, also the result without a pattern profile, lights the board with its timelines stopped
    // and skips the opening and the prize text.
    if (shown == 0) {
        fw::ClipUtil::stopAllTimelines(m_board.get());
        lightAllJewels();
        return;
    }
    lightAllJewels();
    if (auto board = std::dynamic_pointer_cast<rt::MovieClip>(m_board)) {
        // A board without an "open" frame is logged, and the prize is still filled in below.
        try {
            board->gotoAndStop("open");
        } catch (const std::invalid_argument& e) {
            fw::Dev::log(std::string("patterns: ") + e.what());
        }
    }
    if (auto won = childAs<rt::DisplayObjectContainer>(m_board.get(), "youWon")) {
        // Both switches are needed for the clip and its children to let clicks through to what
        // lies beneath.
        won->setMouseEnabled(false);
        won->setMouseChildren(false);
        const std::int64_t prize = m_services.glimmoTicketsByRoom ? m_services.glimmoTicketsByRoom(kJewelRoom) : 0;
        setText(won.get(), "winTxt.prizeTxt", std::to_string(prize) + " Tickets !");
        // Frames count from 1, so totalFrames is the last frame and the clip goes straight to its
        // end.
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(won)) clip->gotoAndStop(clip->totalFrames());
    }
}

// Hides the check clips and turns every slot to its "jewel" frame. Jewels are numbered from 1 but
// slots from 0. Devices also get the picture, placed after the frame change.
void ProfileTabRoomCollections::lightAllJewels() {
    for (int n = 1; n <= kJewels; ++n) {
        show(m_board.get(), jewelCheckPath(n), false);
        for (int s = 0; s < kJewelSlots; ++s) {
            goTo(m_board.get(), jewelSlotPath(n, s), "jewel");
            if (!m_mobile) continue;
            if (auto socket = childAs<rt::DisplayObjectContainer>(m_board.get(), jewelSlotPath(n, s)))
                showJewelPicture(m_services.jewelPictures, *socket, n, 1);
        }
    }
}

// Devices: every socket shows its jewel's downloaded picture in the look of
// its frame (empty until the tiles light it).
void ProfileTabRoomCollections::prepareJewelSockets() {
    for (int n = 1; n <= kJewels; ++n) {
        show(m_board.get(), jewelCheckPath(n), false);
        for (int s = 0; s < kJewelSlots; ++s) {
            auto socket = childAs<rt::MovieClip>(m_board.get(), jewelSlotPath(n, s));
            // A socket that is missing or is not a movie clip is passed over; the others are still
            // prepared.
            if (!socket) continue;
            socket->gotoAndStop(1);
            showJewelPicture(m_services.jewelPictures, *socket, n, 1);
        }
    }
}

void ProfileTabRoomCollections::back() {
    // Taken into a local first, because the tab may let go of this object in the last call, after
    // which no member may be read. The screen is hidden before the tab shows its own content.
    ProfileTabCollections& tab = m_tab;
    destroy();
    tab.showContent();
    tab.clearProfileTabRoomCollections();
}

void ProfileTabRoomCollections::reload() {
    ProfileTabCollections& tab = m_tab;
    // The id is copied for the same reason: back may end this object's life before the room is
    // entered again.
    const std::int32_t id = m_roomId;
    back();
    tab.enterToRoom(-1, id);
}

void ProfileTabRoomCollections::destroy() {
    // The content pointer marks a live page, so a second call, such as the destructor's after
    // back, does nothing.
    if (!m_content) return;
    // Goes first, so that no listener or guarded callback outlives the tiles it works on.
    m_life.reset();
    m_items.clear();
    m_petRows.clear();
    for (auto* panel : {&m_strip, &m_pets}) {
        if (*panel) (*panel)->destroy();
        panel->reset();
    }
    // The screen is hidden but the pointer is kept, so screen() still returns it after this.
    if (m_screen) m_screen->setVisible(false);
    m_content.reset();
}

} // namespace profile
