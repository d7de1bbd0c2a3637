/*
 * Builds the lobby screen in stages one frame apart and then runs its door carousel. The
 * constructor takes the world art, init sorts the rooms, and each stage schedules the next through
 * next(), so panel, doors, listeners and callbacks come in a fixed order. The index of the centre
 * room is static state mirrored into MainMenuMgr. Arrows, swipes and door clicks change that
 * index, refresh the panel and call move(), which shifts the doors while m_canChangeDoor keeps
 * further input out. Outside services come through LobbySetup, whose hooks may be empty and are
 * tested before they are called.
 */
#include "lobby/MainMenu.h"

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/InfoPopup.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/NewFlag.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "platform/DisplayScreenObject.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/FriendLists.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"

namespace lobby {

namespace {

LobbySetup& setupSlot() {
    static LobbySetup s;
    return s;
}

// Kept outside the lobby object, so a callback can be registered before a lobby exists.
std::function<void()>& renderedCallback() {
    static std::function<void()> callback;
    return callback;
}

// Art that is not a container ends in an exception while the base class is still being built, so
// no lobby without its art comes to exist and s_instances does not count it.
std::shared_ptr<rt::DisplayObjectContainer> worldArt() {
    auto made = fw::Assets::getLibraryClass("world", "world").create();
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(made);
    if (!art) throw fw::ComponentError(fw::Component::missingResourceText("world", made.get()));
    return art;
}

rt::Tweener& tweener() { return fw::AppContext::current("the lobby").tweener(); }

// The record of a door's room. A classic room marked special stands in the
// regular door list while the catalogue keeps its record with the special
// rooms: the tab's own table comes first, then the other one, so the panel
// never keeps the previous room's name, lock and entry for such a door.
const content::RoomData* doorRecord(std::int32_t roomId, bool special) {
    const auto& first = special ? MainMenu::setup().specialRooms : MainMenu::setup().regularRooms;
    const auto& second = special ? MainMenu::setup().regularRooms : MainMenu::setup().specialRooms;
    // A source that is not set counts as a table without the room. The pointer returned leads into
    // the catalogue's own map, so it is good only as long as that map keeps the entry.
    for (const auto* source : {&first, &second})
        if (*source)
            if (const auto& table = (*source)(); table.count(roomId) > 0) return &table.at(roomId);
    return nullptr;
}

} // namespace

void MainMenu::setSetup(LobbySetup setup) { setupSlot() = std::move(setup); }
LobbySetup& MainMenu::setup() { return setupSlot(); }
// There is room for one callback: a second registration before the first has run replaces it.
void MainMenu::onMenuRendered(std::function<void()> callback) { renderedCallback() = std::move(callback); }

void MainMenu::resetRun() {
    s_firstTime = 0;
    s_currentRoom = 0;
    s_rendered = false;
    s_wasDailyEventShown = false;
    s_wasCrossPromoShown = false;
    s_dailySpinAlreadyCheckedFirstTime = false;
    renderedCallback() = {};
    MainMenuMgr::resetRun();
}

MainMenu::MainMenu() : fw::BingoUIScreen(fw::PropertySet::withContent(worldArt())) { ++s_instances; }

std::shared_ptr<rt::DisplayObject> MainMenu::child(const std::string& name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

void MainMenu::progress(std::optional<std::string> message) {
    if (setup().printNextPercentage) setup().printNextPercentage(std::move(message));
}

// The pending call is tied to lifetime() because the lambda holds a bare this, which must not be
// used after the screen has gone.
void MainMenu::next(void (MainMenu::*stage)()) {
    tweener().delayedCallFrames(1, [this, stage] { (this->*stage)(); }, rt::TweenTarget(lifetime()));
}

// Stage 1, inside construction.
void MainMenu::init() {
    m_stage = 1;
    s_rendered = false;
    // While the preloader is up the art is hidden before the base class sets it up; stage 6 shows
    // it again.
    const bool preloader = setup().preloaderExists && setup().preloaderExists();
    if (preloader && content()) content()->setVisible(false);
    fw::BingoUIScreen::init();
    progress(std::string("initializing lobby 1/5"));
    if (setup().removeDoneCallbacks) setup().removeDoneCallbacks();
    if (setup().prepareQuest) setup().prepareQuest();
    // Stage 2 chooses the centre room from these lists, so they have to be filled before it runs.
    sortAll();
    m_totalRooms = setup().regularDoors ? static_cast<int>(setup().regularDoors().size()) : 0;
    next(&MainMenu::initFrame2);
    requestPreGameContent();
}

void MainMenu::sortAll() {
    // A static empty map lets both branches below give a reference, so the catalogue's map is not
    // copied.
    static const std::map<std::int32_t, content::RoomData> none;
    m_data = sortRooms(setup().regularRooms ? setup().regularRooms() : none, regularLeftOut());
    m_data_special = sortRooms(setup().specialRooms ? setup().specialRooms() : none, specialLeftOut());
    if (const auto& doorless = setup().doorless)
        for (auto* list : {&m_data, &m_data_special})
            std::erase_if(*list, [&doorless](const SortedRoom& room) { return doorless(room.id); });
}

// The doors and the sorted data are picked by the same MainMenuMgr::specialRooms flag, which keeps
// both on one tab.
std::vector<DoorEntry> MainMenu::shownDoors() const {
    const auto& source = MainMenuMgr::specialRooms ? setup().specialDoors : setup().regularDoors;
    return source ? source() : std::vector<DoorEntry>{};
}

const std::vector<SortedRoom>& MainMenu::shownData() const {
    return MainMenuMgr::specialRooms ? m_data_special : m_data;
}

// Worked out afresh on each call. s_currentRoom is an index into this list, not a room id, so
// after a change of tab or a new sorting an old index may mean another room; updateDoors therefore
// chooses again.
std::vector<std::int32_t> MainMenu::shownIds() const { return carouselIds(shownDoors(), shownData(), setup().device); }

// Returns an index: into the door list on a device, into the sorted list on the web. With
// setMaxLevel it also stores a room id as text in max_level. That id comes from the regular rooms
// even on the special tab, since the special block only replaces the centre. Without counters the
// player counts as level 1.
int MainMenu::chooseCentre(bool setMaxLevel) {
    const std::int32_t level = setup().entry.counters ? setup().entry.counters->level() : 1;
    const auto regular = setup().regularDoors ? setup().regularDoors() : std::vector<DoorEntry>{};
    int centre = regularCentre(regular, m_data, level);
    if (setMaxLevel && centre >= 0) MainMenuMgr::max_level = std::to_string(regular[static_cast<std::size_t>(centre)].roomId);
    if (!setup().device) {
        // The web walks the sorted list: the highest room the player has unlocked.
        centre = webCentre(m_data, level);
        // Replaces the value taken from the door list above; an empty list has no element to read
        // and leaves max_level alone.
        if (setMaxLevel && !m_data.empty()) MainMenuMgr::max_level = std::to_string(m_data[static_cast<std::size_t>(centre)].id);
    }
    if (MainMenuMgr::specialRooms) {
        const std::int32_t newest = setup().newestSpecialId ? setup().newestSpecialId() : -1;
        if (setup().device) {
            const auto special = setup().specialDoors ? setup().specialDoors() : std::vector<DoorEntry>{};
            centre = specialCentre(special, newest);
        } else {
            const int at = indexIn(m_data_special, newest);
            // The newest special room takes the centre if the list has it. Found at index 2, the
            // centre is 2; not found, it is the first room, index 0.
            centre = at >= 0 ? at : 0;
        }
    }
    // Callers use the result as a list index, so a negative "none" becomes 0.
    return std::max(0, centre);
}

// The variant that also moves max_level; updateDoors passes false and leaves it as it stands.
void MainMenu::setHigherRoom() {
    s_currentRoom = chooseCentre(true);
    MainMenuMgr::current_room = s_currentRoom;
}

void MainMenu::initFrame2() {
    m_stage = 2;
    // The first lobby of a run starts from the chosen room and records max_level. Later ones take
    // over the index kept in MainMenuMgr, but only for stage 3's first showing, as updateDoors
    // chooses again in stage 4.
    if (s_firstTime == 0) {
        s_firstTime = 1;
        setHigherRoom();
    } else {
        s_currentRoom = std::max(0, MainMenuMgr::current_room);
    }
    m_left = addButton("moreRoomsLBtn", [this](rt::Event&) { onChangeDoor(Arrow::Left); });
    m_right = addButton("moreRoomsRBtn", [this](rt::Event&) { onChangeDoor(Arrow::Right); });
    // A copy, so the defaults filled in below stay with this lobby's panel and do not alter the
    // shared setup.
    EntryServices services = setup().entry;
    if (!services.openInfo)
        services.openInfo = [](std::int32_t roomId, bool special, std::function<void()> closed) {
            const content::RoomData* record = doorRecord(roomId, special);
            // closed is called on the paths where no popup comes up as well, so the caller is not
            // left waiting for a close.
            if (!record) return closed();
            const auto& ids = setup().entry;
            InfoRoom room{*record, setup().rankDoorCoins ? setup().rankDoorCoins(roomId) : std::string(),
                          roomKind(roomId, ids.caterpillarRoomId, ids.puppyRoomId, ids.patternRoomId)};
            if (!InfoPopup::show(std::move(room), closed, setup().entry.collections, setup().entry.openers.profileAt))
                closed();
        };
    services.mobile = services.mobile || setup().device;
    // Searches the regular table first whatever tab is shown, unlike doorRecord, which begins with
    // the table of the tab it is given.
    services.findRoom = [](std::int32_t roomId) -> const content::RoomData* {
        for (const auto* table : {setup().regularRooms ? &setup().regularRooms() : nullptr,
                                  setup().specialRooms ? &setup().specialRooms() : nullptr})
            if (table)
                if (auto it = table->find(roomId); it != table->end()) return &it->second;
        return nullptr;
    };
    // If playMc is missing or no MovieClip, m_entry stays null; showEntry and stage 3 test for
    // that.
    if (auto play = std::dynamic_pointer_cast<rt::MovieClip>(child("playMc")))
        m_entry = createChild<MainMenuEntry>(play, services);
    MainMenuMgr::init();
    makeDoors();
    progress(std::string("initializing lobby 2/5"));
    next(&MainMenu::initFrame3);
}

void MainMenu::makeDoors() {
    const char* className = MainMenuMgr::specialRooms ? "specialRooms_btns" : "jewelRooms_btns";
    fw::LibraryClass doorClass;
    // A failed load is only logged here. doorClass then stays empty, and the loop below turns that
    // into empty door slots and a notice.
    try {
        doorClass = fw::Assets::getLibraryClass("world", className);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading ") + className + ": " + e.what());
    }
    // The centre point: the panel's room holder, in the lobby's coordinates.
    if (auto play = child("playMc")) {
        // The holder lies inside info, which lies inside playMc, so the three offsets are added:
        // 300, 20 and 5 give x = 325. The parents' scale takes no part in the sum.
        midHolderX = play->x();
        midHolderY = play->y();
        if (auto info = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(play)->getChildByNameAs<rt::DisplayObjectContainer>("info")) {
            midHolderX += info->x();
            midHolderY += info->y();
            if (auto holder = info->getChildByName("roomHolder")) {
                midHolderX += holder->x();
                midHolderY += holder->y();
                midWidth = holder->width();
                midHeight = holder->height();
            }
        }
    }
    for (int j = 0; j < kDoors; ++j) {
        std::shared_ptr<rt::MovieClip> clip;
        if (doorClass) clip = std::dynamic_pointer_cast<rt::MovieClip>(doorClass.create());
        if (!clip) {
            // Only the first slot raises the notice, otherwise one failed library would open a
            // popup for each door.
            if (j == 0)
                if (auto notice = AssetFail::make(std::string("Error loading carrousel"), 5000))
                    fw::UIManager::i()->addPopUpScreen(notice);
            // An empty slot is allowed: the loops that place, assign and move doors skip it.
            m_doors[static_cast<std::size_t>(j)].reset();
            continue;
        }
        // A door wears the lock the panel would show for its room, by the
        // one rule every entry follows.
        auto lockLevel = [](std::int32_t roomId) -> std::int32_t {
            // 0 stands for no lock, and a room without a record gives it too. For a room of level
            // 12 that is still closed to a level 5 player the answer is 12. The tab flag and the
            // level are read when the door asks, not when it is built.
            const content::RoomData* room = doorRecord(roomId, MainMenuMgr::specialRooms);
            const std::int32_t level = setup().entry.counters ? setup().entry.counters->level() : 1;
            return room && !roomUnlocked(*room, level) ? room->level : 0;
        };
        auto door = std::make_unique<MainButton>(clip, j, setup().mastery, setup().doorPictures, lockLevel);
        // The door's own clip takes no pointer events, its parts do: their
        // clicks come up to it. A side door turns the carousel to itself.
        clip->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this, j](rt::Event&) {
            // j is the door's slot in m_doors and never changes, while its place in the carousel
            // does, so the click asks for pos().
            if (const auto& clicked = m_doors[static_cast<std::size_t>(j)]) onDoorClick(clicked->pos());
        });
        // Doors go under the panel, so its buttons stay on top.
        auto play = child("playMc");
        // Looked up for each door, because each insertion pushes the panel up by one. With playMc
        // at index 4 the first door takes 4 and playMc moves to 5, where the next door goes in.
        const int below = play ? content()->getChildIndex(*play) : content()->numChildren();
        content()->addChildAt(clip, std::max(0, below));
        placeDoor(*door, j, false);
        door->setMask(j != kCentre);
        m_doors[static_cast<std::size_t>(j)] = std::move(door);
    }
}

// Puts a door on the holder of its position, at once or as a tween. If a side holder is missing,
// the door falls back to the centre's place and size.
void MainMenu::placeDoor(MainButton& door, int position, bool animate) {
    const auto& clip = door.content();
    if (!clip) return;
    double x = midHolderX, y = midHolderY, w = midWidth, h = midHeight;
    if (position != kCentre) {
        // The side holders' numbers skip the centre: position + 1 to its left, the position itself
        // to its right. With the centre at 3, position 2 uses roomHolder3 and position 4 uses
        // roomHolder4.
        const int slot = position < kCentre ? position + 1 : position;
        if (auto holder = child("roomHolder" + std::to_string(slot))) {
            x = holder->x();
            y = holder->y();
            w = holder->width();
            h = holder->height();
        }
    }
    if (!animate) {
        clip->setPosition(x, y);
        // A size of 0 means none was found; setting it would flatten the clip.
        if (w > 0) clip->setWidth(w);
        if (h > 0) clip->setHeight(h);
        return;
    }
    // The tween's functions hold the clip weakly, so they do not keep a removed door alive; once
    // it has gone they read 0 and write nothing.
    std::weak_ptr<rt::MovieClip> weak = clip;
    auto prop = [weak](double (rt::DisplayObject::*get)() const, void (rt::DisplayObject::*set)(double), double to) {
        return rt::TweenProperty{[weak, get] { auto c = weak.lock(); return c ? ((*c).*get)() : 0.0; },
                                 [weak, set](double v) { if (auto c = weak.lock()) ((*c).*set)(v); }, to};
    };
    std::vector<rt::TweenProperty> props{prop(&rt::DisplayObject::x, &rt::DisplayObject::setX, x),
                                         prop(&rt::DisplayObject::y, &rt::DisplayObject::setY, y)};
    if (w > 0) props.push_back(prop(&rt::DisplayObject::width, &rt::DisplayObject::setWidth, w));
    if (h > 0) props.push_back(prop(&rt::DisplayObject::height, &rt::DisplayObject::setHeight, h));
    // A door still fading in may be cut off by the next move. Bringing alpha to 1 while it travels
    // keeps it from staying half transparent.
    props.push_back(prop(&rt::DisplayObject::alpha, &rt::DisplayObject::setAlpha, 1.0));
    m_activeTweens.push_back(tweener().to(rt::TweenTarget(clip), TIME_DOOR, std::move(props)));
}

void MainMenu::initFrame3() {
    m_stage = 3;
    if (m_entry) m_entry->content() ? (void)std::static_pointer_cast<rt::MovieClip>(m_entry->content())->gotoAndStop(std::string("normal")) : (void)0;
    // The index may come from an earlier lobby whose list was longer.
    if (s_currentRoom >= static_cast<int>(shownIds().size())) s_currentRoom = 0;
    showEntry();
    progress(std::string("initializing lobby 3/5"));
    next(&MainMenu::initFrame4);
}

void MainMenu::initFrame4() {
    m_stage = 4;
    updateNewMark();
    // This also opens the carousel to input, by setting m_canChangeDoor.
    updateDoors();
    progress(std::nullopt);
    next(&MainMenu::initFrame5);
}

void MainMenu::initFrame5() {
    m_stage = 5;
    // Page tracking; the web page's analytics event has no effect, so only
    // devices send theirs.
    if (setup().device) bingo::Platform::trackEvent("lobby", {{"subtype1", "page"}});
    // The first pass does not wait for the friends list; localFillFriends starts the second one.
    startEntryChain();
    // The cached friends list may come later; its first announcement starts
    // another pass.
    m_friendsListening.reset();
    // A dispatcher given by the setup comes before FBManager's; with neither there is nothing to
    // listen to.
    svc::Dispatcher* friends = setup().neighbours.localFriends ? setup().neighbours.localFriends()
                               : svc::FBManager::exists()
                                   ? &svc::FBManager::instance().friendLists().localFriendsDispatcher
                                   : nullptr;
    if (friends) friends->addListener(svc::LOCAL_FRIENDS_LOADED, m_friendsListening, [this] { localFillFriends(); });
    if (setup().device && content()) {
        m_swipeTarget = std::make_unique<bingo::DisplayScreenObject>(content());
        // The platform is handed a raw pointer to m_swipeTarget, so destroy() takes the mode away
        // before it frees the target.
        bingo::Platform::addTouchInputMode(lifetime(), m_swipeTarget.get(),
                                           bingo::SwipeCallback([this](int dx, int dy) { onSwipe(dx, dy); }));
    }
    progress(std::string("initializing lobby 4/5"));
    next(&MainMenu::initFrame6);
}

void MainMenu::initFrame6() {
    m_stage = 6;
    if (setup().startPostLoader) setup().startPostLoader();
    if (setup().removeStorePopups) setup().removeStorePopups();
    if (setup().showTopBar) setup().showTopBar();
    if (setup().playMenuMusic) setup().playMenuMusic();
    showDailySpinFirstTime();
    if (setup().neighbours.registerNotifications) setup().neighbours.registerNotifications();
    progress(std::string("initializing lobby 5/5"));
    // The counterpart of the hiding in init: the art is made visible before the preloader's
    // startup hook runs.
    if (setup().preloaderExists && setup().preloaderExists()) {
        if (content()) content()->setVisible(true);
        if (setup().preloaderStartup) setup().preloaderStartup();
    }
    displayBG();
    // Set one frame before the callback of onMenuRendered, which therefore already finds
    // hasBeenRendered() true.
    s_rendered = true;
    next(&MainMenu::callOnMenuRendered);
}

void MainMenu::displayBG() {
    if (setup().device) return;
    std::shared_ptr<rt::BitmapData> picture;
    try {
        auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(fw::Assets::getLibraryClass("world", "wide_bg").create());
        picture = bitmap ? bitmap->bitmapData() : nullptr;
        // Thrown so that a symbol of the wrong type or without pixels takes the same way out as
        // one that fails to load: a log line and no change of background.
        if (!picture) throw std::runtime_error("wide_bg is not a picture");
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading bg wide_bg: ") + e.what());
        return;
    }
    if (setup().changeBackGround) setup().changeBackGround(std::move(picture));
}

void MainMenu::callOnMenuRendered() {
    if (setup().firstFrameDrawn) setup().firstFrameDrawn();
    const auto& queue = setup().neighbours.queue;
    // The queue may hold the action for some time, so it is guarded by the lobby's lifetime rather
    // than left with a bare this.
    auto board = lifetime().guard([this] { createTeamBoard(); });
    if (queue)
        queue(std::move(board), "createTeamBoard");
    else
        board();
    // Taken out and cleared before the call, so it runs once and a callback that registers another
    // one does not have the new one wiped. The explicit clearing matters because a moved-from
    // std::function need not be empty.
    auto callback = std::move(renderedCallback());
    renderedCallback() = {};
    if (callback) callback();
}

std::int32_t MainMenu::centreRoom() const {
    const auto ids = shownIds();
    // -1 means no room; updateNewMark tests for it.
    if (ids.empty()) return -1;
    return ids[static_cast<std::size_t>(wrap(s_currentRoom, static_cast<int>(ids.size())))];
}

void MainMenu::showEntry() {
    const auto ids = shownIds();
    if (ids.empty() || !m_entry) {
        // The mark does not depend on the panel, so it is refreshed even when there is nothing to
        // show.
        updateNewMark();
        return;
    }
    const int c = wrap(s_currentRoom, static_cast<int>(ids.size()));
    const std::int32_t id = ids[static_cast<std::size_t>(c)];
    // Without a record the panel is not touched and the gap is logged.
    if (const content::RoomData* record = doorRecord(id, MainMenuMgr::specialRooms))
        m_entry->updateInfo(*record, comparisonRoom(ids, c), MainMenuMgr::specialRooms);
    else
        fw::Dev::log("lobby: room " + std::to_string(id) + " is not in the catalogue");
    updateNewMark();
}

void MainMenu::updateNewMark() {
    auto sign = child("newSign");
    if (!sign) return;
    // Hidden first, so every early return below leaves it hidden; it comes back only when all the
    // tests pass.
    sign->setVisible(false);
    const std::int32_t id = centreRoom();
    if (id < 0 || !setup().markedNew || !setup().markedNew(id)) return;
    std::string name;
    // NewFlag works with names, so the id is looked up in both lists. If both had it, the name in
    // the special list, read last, would win.
    for (const auto* list : {&m_data, &m_data_special})
        for (const auto& r : *list)
            if (r.id == id) name = r.name;
    if (name.empty() || !NewFlag::isNew(name)) return;
    sign->setVisible(true);
    // Saved only while getRoom gives 0, so a value already stored is not written over.
    if (NewFlag::getRoom(name) == 0) NewFlag::saveRoom(name);
}

// Numbers the doors by slot again, undoing the shifts made by move(). The clips have to be put
// back to the same places, as updateDoors does just before calling this.
void MainMenu::assignDoors() {
    const auto rooms = doorRooms(shownIds(), s_currentRoom, setup().device);
    for (int j = 0; j < kDoors; ++j) {
        auto& door = m_doors[static_cast<std::size_t>(j)];
        if (!door) continue;
        door->setPos(j);
        // A negative id means there is no room for this place, so its clip is hidden instead of
        // showing an old room.
        if (rooms[static_cast<std::size_t>(j)] >= 0)
            door->setDoor(rooms[static_cast<std::size_t>(j)]);
        else if (door->content())
            door->content()->setVisible(false);
        door->setMask(j != kCentre);
    }
}

void MainMenu::updateDoors() {
    sortAll();
    s_currentRoom = chooseCentre(false);
    // chooseCentre counts in the door or sorted list, while the carousel shows shownIds(), so the
    // index is checked against that list.
    if (s_currentRoom < 0 || s_currentRoom >= static_cast<int>(shownIds().size())) s_currentRoom = 0;
    MainMenuMgr::current_room = s_currentRoom;
    showEntry();
    if (auto bg = std::dynamic_pointer_cast<rt::MovieClip>(child("bgMain"))) bg->gotoAndStop(std::string("BG_SMALL"));
    for (int j = 0; j < kDoors; ++j)
        if (auto& door = m_doors[static_cast<std::size_t>(j)]) placeDoor(*door, j, false);
    assignDoors();
    m_canChangeDoor = true;
}

void MainMenu::updateRooms(bool special) {
    // The flag goes first, because the door library, the lists and the lock levels below are all
    // chosen by it.
    MainMenuMgr::specialRooms = special;
    MainMenuMgr::reset();
    killActiveTweens();
    for (auto& door : m_doors) {
        // The clip was added to the lobby's display list separately from its MainButton, so it is
        // taken off there before the button goes.
        if (door && door->content() && door->content()->parent()) door->content()->parent()->removeChild(*door->content());
        door.reset();
    }
    makeDoors();
    // Run for its max_level; updateDoors then settles the centre once more.
    setHigherRoom();
    updateDoors();
    updateNewMark();
}

// The list also holds move()'s delayed call that opens the carousel again. After killing it, a
// caller must go on to move() or set m_canChangeDoor itself, or the doors stay locked.
void MainMenu::killActiveTweens() {
    // destroy() may run after the application context has gone, and then there is no tweener to
    // ask.
    if (!fw::AppContext::exists()) return;
    for (auto it = m_activeTweens.rbegin(); it != m_activeTweens.rend(); ++it) tweener().kill(*it);
    m_activeTweens.clear();
}

void MainMenu::onChangeDoor(Arrow arrow) {
    if (!m_canChangeDoor) return;
    const int n = static_cast<int>(shownIds().size());
    if (n == 0) return;
    killActiveTweens();
    m_canChangeDoor = false;
    s_currentRoom = afterArrow(s_currentRoom, n, arrow, setup().device);
    MainMenuMgr::current_room = s_currentRoom;
    showEntry();
    fw::SfxMgr::i()->playSound("door_selection");
    move(arrow == Arrow::Left);
}

void MainMenu::onDoorClick(int position) {
    if (!m_canChangeDoor || position == kCentre || position < 0 || position >= kDoors) return;
    const int n = static_cast<int>(shownIds().size());
    if (n == 0) return;
    // The doors left of the centre come in as the left arrow brings them,
    // one place a step; the last step's animation is the one that runs.
    const bool left = position < kCentre;
    // With the centre at 3, a click on position 1 takes two steps to the left and one on position
    // 6 takes three to the right.
    const int steps = left ? kCentre - position : position - kCentre;
    m_canChangeDoor = false;
    for (int i = 0; i < steps; ++i) {
        // Dropping the previous step's tweens loses nothing, since move() counts in door positions
        // and the last step animates to the final holders.
        killActiveTweens();
        s_currentRoom = afterArrow(s_currentRoom, n, left ? Arrow::Left : Arrow::Right, setup().device);
        MainMenuMgr::current_room = s_currentRoom;
        move(left);
    }
    showEntry();
    fw::SfxMgr::i()->playSound("door_selection");
}

void MainMenu::onSwipe(int dx, int dy) {
    (void)dy;
    if (!m_canChangeDoor) return;
    killActiveTweens();
    m_canChangeDoor = false;
    const int n = static_cast<int>(shownIds().size());
    if (dx == 0 || n == 0) {
        // The pending unlock was killed above, so a swipe with no sideways part has to unlock the
        // carousel itself.
        m_canChangeDoor = true;
        return;
    }
    s_currentRoom = afterSwipe(s_currentRoom, n, dx);
    MainMenuMgr::current_room = s_currentRoom;
    showEntry();
    fw::SfxMgr::i()->playSound("door_selection");
    // A swipe to the right brings in the door on the left, the same direction as the left arrow.
    move(dx > 0);
}

// Every door travels one place (right for "left": the door left of the
// centre becomes the centre); the one that falls off one end comes in at
// the other with the entering room and fades in.
void MainMenu::move(bool left) {
    // Read from s_currentRoom, so callers change the index before they call move().
    const auto rooms = doorRooms(shownIds(), s_currentRoom, setup().device);
    for (auto& door : m_doors) {
        if (!door || !door->content()) continue;
        const int from = door->pos();
        // With seven doors a left move takes position 2 to 3 and wraps 6 to 0; a right move wraps
        // 0 to 6.
        const bool wraps = left ? from == kDoors - 1 : from == 0;
        const int to = left ? (wraps ? 0 : from + 1) : (wraps ? kDoors - 1 : from - 1);
        door->setPos(to);
        door->setMask(to != kCentre);
        if (wraps) {
            placeDoor(*door, to, false);
            door->content()->setAlpha(0);
            // Only the wrapping door gets a new room; the others carry theirs along.
            door->setDoor(rooms[static_cast<std::size_t>(to)]);
            std::weak_ptr<rt::MovieClip> weak = door->content();
            m_activeTweens.push_back(tweener().to(
                rt::TweenTarget(door->content()), TIME_DOOR,
                {rt::TweenProperty{[weak] { auto c = weak.lock(); return c ? c->alpha() : 0.0; },
                                   [weak](double v) { if (auto c = weak.lock()) c->setAlpha(v); }, 1.0}}));
        } else {
            placeDoor(*door, to, true);
        }
        // Comes after setDoor, so a wrapped door is recorded with the room it has just received.
        MainMenuMgr::setDoorPos(to, door->room());
    }
    // Input opens after 0.1 s while the doors travel for 0.5 s, so a quick second move finds
    // tweens still running. That is why each change kills them first.
    m_activeTweens.push_back(tweener().delayedCall(TIME_DELAY, [this] { m_canChangeDoor = true; },
                                                   rt::TweenTarget(lifetime())));
}

void MainMenu::destroy() {
    s_rendered = false;
    killActiveTweens();
    if (m_cometPromoDelay && fw::AppContext::exists()) tweener().kill(m_cometPromoDelay);
    m_cometPromoDelay = 0;
    m_friendsListening.reset();
    m_teamBoard.reset();
    // The platform has to let go of the pointer before the target is freed on the next line.
    if (m_swipeTarget) bingo::Platform::removeTouchInputMode(m_swipeTarget.get());
    m_swipeTarget.reset();
    for (auto& door : m_doors) door.reset();
    m_entry.reset();
    m_left.reset();
    m_right.reset();
    m_data.clear();
    // The base class goes last, after the members that work on its art have been dropped.
    fw::BingoUIScreen::destroy();
}

} // namespace lobby
