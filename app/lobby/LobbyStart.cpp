#include "app/lobby/LobbyStart.h"
#include "app/lobby/LobbyRun.h"
#include "app/store/StoreScreens.h"

#include <memory>

#include "app/Main.h"
#include "app/startup/PostLoader.h"
#include "app/startup/Preloader.h"
#include "app/specialrooms/TournamentBackground.h"
#include "app/lobby/CatalogueTesting.h"
#include "app/startup/GameData.h"
#include "content/Rooms.h"
#include "content/SaveAttributes.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/context/ScreenHooks.h"
#include "framework/dev/Dev.h"
#include "framework/dev/SaveAccess.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/EconomyCollectionCounts.h"
#include "lobby/MainMenu.h"
#include "lobby/RoomLock.h"
#include "lobby/SavingIcon.h"
#include "runtime/display/Stage.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "rooms/megacard/MegaCardNew.h"
#include "rooms/tournament/Tournament.h"
#include "runtime/core/Wiring.h"
#include "service/FBManager.h"
#include "service/Save.h"

namespace bingo {

namespace {

using lobbyrun::bonusOf;
using lobbyrun::doorOpeners;
using lobbyrun::levelStartsOf;
using lobbyrun::LobbyRun;
using lobbyrun::notLoaded;
using lobbyrun::onNeighbours;

const std::map<std::int32_t, content::RoomData>& noRooms() {
    static const std::map<std::int32_t, content::RoomData> none;
    return none;
}

// A pro copy of a newbie room gets no door of its own: its newbie room's
// door leads a player past the newbie levels into it, so a door of its own
// would show the same room twice.
std::vector<lobby::DoorEntry> doorList(const std::vector<content::WrpRoomPtr>& list, LobbyProRooms* pro) {
    std::vector<lobby::DoorEntry> out;
    for (const auto& room : list)
        if (room && !(pro && pro->isProRoom(room->roomId)))
            out.push_back({room->roomId, room->active == content::WrpRoom::ACTIVE, room->level});
    return out;
}

} // namespace

LobbyInstall lobbyInstaller(rt::Loop& loop, content::RoomDLC& doors, content::RoomRoles& roles, lobby::RoomEntry* entry,
                            LobbyFeatureNeighbours neighbours, rt::LoadTransport* pictures) {
    auto run = std::make_shared<LobbyRun>(loop, std::move(neighbours));
    run->counters.economy = run->features.economy;
    // The late neighbours are the record's: the report counts them once the lobby has shown its bar.
    run->wiring = rt::Wiring::addHolder([raw = run.get()] { return raw->features.missingSlots(raw->topBar != nullptr); });
    run->neighbours.level = [counters = &run->counters] { return static_cast<int>(counters->level()); };
    run->tournamentBackground = std::make_unique<TournamentBackground>(pictures);
    LobbyInstall out;
    out.topBar = [weak = std::weak_ptr<LobbyRun>(run)]() -> lobby::TopBar* {
        auto held = weak.lock();
        return held ? held->topBar.get() : nullptr;
    };
    out.rooms = [weak = std::weak_ptr<LobbyRun>(run)]() -> content::Rooms* {
        auto held = weak.lock();
        return held ? held->rooms.get() : nullptr;
    };
    out.install = [&loop, &doors, &roles, entry, run] {
        auto* manager = fw::UIManager::i();
        manager->defaultMainMenu = fw::ScreenKind::of<lobby::MainMenu>("MainMenu");
        // The one saving indicator, on the stage above everything.
        if (const auto& icon = lobby::SavingIcon::getInstance().content(); icon && !icon->parent())
            fw::AppContext::current().stage().addChild(icon);
        if (!run->rooms) {
            run->rooms = std::make_unique<content::Rooms>(loop, roles, run->neighbours, run->attributes);
            run->neighbours.setRooms(run->rooms.get());
            if (LobbyProRooms* pro = run->features.proRooms)
                run->rooms->setProRoomTest([pro](std::int32_t roomId) { return pro->isProRoom(roomId); });
            if (auto document = fw::Assets::loads().xml(content::Rooms::kLoaderName)) run->rooms->init(document);
        }
        lobby::LobbySetup setup;
        setup.device = Platform::isMobile();
        std::weak_ptr<LobbyRun> weak = run;
        setup.playMenuMusic = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
            if (n.root) n.root->playMenuMusic();
        });
        setup.prepareQuest = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
            if (auto* surprise = n.surprise.get()) surprise->setUp();
        });
        setup.changeBackGround = [](std::shared_ptr<rt::BitmapData> picture) {
            if (Bingo* game = Main::game()) game->changeBackGround(std::move(picture), Platform::isMobile());
        };
        setup.printNextPercentage = [](std::optional<std::string> message) {
            if (Bingo* game = Main::game()) game->printNextPercentage(message);
        };
        setup.preloaderExists = [] { return Preloader::s_instance != nullptr; };
        setup.preloaderStartup = [] {
            if (Preloader::s_instance) Preloader::s_instance->startup();
        };
        setup.removeDoneCallbacks = [] {
            if (auto* post = PostLoader::instance()) post->removeDoneCallbacks();
        };
        // The in-room sounds are decoded once the lobby shows, not before it.
        setup.firstFrameDrawn = [] {
            if (Bingo* game = Main::game()) game->loadInRoomSounds();
        };
        setup.startPostLoader = [] {
            if (auto* post = PostLoader::instance(); post && !post->isDone()) post->start();
        };
        // The lobby comes up with no shop of the store over it: the bar it
        // rebuilds shows the buttons a shop keeps hidden.
        setup.removeStorePopups = [] {
            if (auto* screens = fw::UIManager::i()) removeStorePopups(*screens);
        };
        setup.regularDoors = [&doors, weak] {
            auto held = weak.lock();
            return doorList(doors.roomsDoor(), held ? held->features.proRooms : nullptr);
        };
        // A downloaded room's door picture comes from the content store (the
        // path is made of the room's number alone).
        setup.doorPictures.downloaded = [&doors](std::int32_t roomId) { return doors.isDownloading(roomId); };
        setup.doorPictures.mode = [weak](std::int32_t roomId) {
            auto held = weak.lock();
            return held && held->features.doorModes ? held->features.doorModes->doorMode(roomId) : std::string();
        };
        // A downloaded door's name, from the rooms' data of either list (the
        // puppies room is a special room).
        setup.doorPictures.name = [weak](std::int32_t roomId) {
            auto held = weak.lock();
            if (!held || !held->rooms) return std::string();
            for (const auto* table : {&held->rooms->roomsData(), &held->rooms->specialRoomsData()})
                if (const auto at = table->find(roomId); at != table->end()) return at->second.name;
            return std::string();
        };
        setup.specialDoors = [&doors, weak] {
            auto held = weak.lock();
            return doorList(doors.roomsSpecial(), held ? held->features.proRooms : nullptr);
        };
        setup.doorless = [weak](std::int32_t roomId) {
            auto held = weak.lock();
            if (!held) return false;
            // The tutorial's room is entered by the tutorial alone: its record
            // is one the lobby's door lists leave out (the devices' doors are
            // the "classic" rooms, the special list leaves the type out), so
            // the web's side doors, walked from the sorted rooms, show it
            // neither.
            if (held->rooms)
                if (const auto at = held->rooms->roomsData().find(roomId);
                    at != held->rooms->roomsData().end() && at->second.type == "tutorial")
                    return true;
            return held->features.proRooms && held->features.proRooms->isProRoom(roomId);
        };
        setup.regularRooms = [weak]() -> const std::map<std::int32_t, content::RoomData>& {
            auto held = weak.lock();
            return held && held->rooms ? held->rooms->roomsData() : noRooms();
        };
        setup.specialRooms = [weak]() -> const std::map<std::int32_t, content::RoomData>& {
            auto held = weak.lock();
            return held && held->rooms ? held->rooms->specialRoomsData() : noRooms();
        };
        setup.newestSpecialId = [&roles] { return roles.specialNewRoomId; };
        // What the rooms document says of a room beyond its record.
        setup.rankDoorCoins = [weak](std::int32_t roomId) -> std::string {
            auto held = weak.lock();
            if (!held || !held->rooms) return {};
            const rt::XmlNode room = held->rooms->room(roomId);
            const rt::XmlNode door = room ? room.child("rankDoor") : rt::XmlNode();
            return door ? door.attribute("coins") : std::string();
        };
        setup.markedNew = [weak](std::int32_t roomId) {
            auto held = weak.lock();
            if (!held || !held->rooms) return false;
            const rt::XmlNode room = held->rooms->room(roomId);
            return room && room.attribute("isNew") == "true";
        };
        setup.entry.counters = &run->counters;
        setup.entry.collections = &run->collections;
        setup.entry.entry = entry;
        setup.entry.openers = doorOpeners(weak);
        // The mega card's door: the bar's buttons would lie over its screen.
        setup.entry.hideBarButtons = [weak] {
            if (auto held = weak.lock(); held && held->topBar) {
                held->topBar->hideButtonRooms();
                held->topBar->hideButtonSetting();
            }
        };
        // A door's room: the bar's buttons go as the room is asked for, so
        // none of them opens over the room's loading.
        setup.entry.hideButtonSetting = [weak] {
            if (auto held = weak.lock(); held && held->topBar) held->topBar->hideButtonSetting();
        };
        // The door panel and the info popup count the special kinds' collections their own way.
        setup.entry.caterpillarRoomId = roles.caterpillarRoomId;
        setup.entry.puppyRoomId = roles.puppyRoomId;
        setup.entry.patternRoomId = roles.patternRoomId;
        // A door's mastered tag: every item of its room's collection held.
        setup.mastery = [weak, patternRoomId = roles.patternRoomId](std::int32_t roomId) {
            auto held = weak.lock();
            return held ? held->collections.mastery(roomId, patternRoomId, Platform::isMobile())
                        : std::pair<std::int64_t, std::int64_t>{0, 1};
        };
        setup.entry.daysLeft = [weak](std::int32_t roomId) {
            auto held = weak.lock();
            return held && held->rooms ? held->rooms->dayLeftEndBlackOut(roomId) : 0;
        };
        // The friends strip: the friends' game records with their levels.
        setup.entry.maxLevel = [weak] {
            const auto starts = levelStartsOf(weak);
            return static_cast<std::int32_t>(std::max<std::size_t>(1, starts.size()));
        };
        setup.entry.friends = [weak]() -> std::optional<std::vector<lobby::LobbyFriend>> {
            if (!svc::FBManager::exists()) return std::nullopt;
            auto& login = svc::FBManager::instance();
            if (!login.friendLists().playerIOFriendsCompleted) return std::nullopt;
            const auto starts = levelStartsOf(weak);
            std::vector<lobby::LobbyFriend> shown;
            for (const auto& f : login.friends()) {
                const auto level = std::count_if(starts.begin(), starts.end(), [&f](std::int64_t s) { return s <= f.xp(); });
                shown.push_back({f.uid(), static_cast<std::int32_t>(std::max<std::ptrdiff_t>(1, level)),
                                 login.getPictureUrl(f.uid(), "square")});
            }
            return shown;
        };
        setup.entry.socialConnected = [] { return svc::FBManager::exists() && svc::FBManager::instance().fbConneted(); };
        setup.entry.awaitFriends = [weak](std::function<void()> loaded) {
            auto held = weak.lock();
            if (!held || !svc::FBManager::exists()) return;
            auto wait = std::make_shared<LobbyRun::FriendsWait>();
            wait->loaded = std::move(loaded);
            held->friendsWait = wait;
            // Whichever notification comes first fills the strip; both listeners go with it.
            auto fire = [raw = wait.get()] {
                auto fn = std::move(raw->loaded);
                raw->loaded = {};
                raw->life.reset();
                if (fn) fn();
            };
            auto& lists = svc::FBManager::instance().friendLists();
            lists.playerIOFriendsDispatcher.addListener(svc::PLAYERIO_FRIENDS_LOADED, wait->life, fire);
            lists.localFriendsDispatcher.addListener(svc::LOCAL_FRIENDS_LOADED, wait->life, fire);
        };
        // The tournament door loads the room's background behind the overlay.
        setup.entry.loadTournamentBackground = [weak](std::function<void(std::shared_ptr<rt::BitmapData>)> loaded) {
            auto held = weak.lock();
            if (!held) {
                if (loaded) loaded(nullptr);
                return;
            }
            const rt::XmlNode room = held->rooms ? held->rooms->room(101) : rt::XmlNode();
            const std::string bg = room ? std::string(room.attribute("bg")) : std::string();
            held->tournamentBackground->load(
                tournamentBackgroundPath(bg, Platform::isMobile(), Platform::isIpad() && Platform::forceRetina(),
                                         Platform::isIphone5()),
                std::move(loaded));
        };
        setup.entry.showLoading = [] {
            if (Bingo* game = Main::game()) game->showLoading();
        };
        setup.entry.hideLoading = [] {
            if (Bingo* game = Main::game()) game->hideLoading();
        };
        setup.entry.changeBackGround = setup.changeBackGround;
        setup.entry.profileOf = [weak](const std::string& userId) {
            auto held = weak.lock();
            if (!held) return;
            if (auto* profile = held->features.profile.get()) profile->openOf(userId);
            else notLoaded("profile");
        };
        setup.entry.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
        setup.showTopBar = [weak, manager] {
            auto held = weak.lock();
            if (!held) return;
            // A room took the bar away for its own buttons: a lobby popup that
            // closes once the room shows (a door's Play came before the
            // lobby's entry popups were through) does not build it again
            // over the room. The lobby that replaces the room builds it.
            const auto roomScreen = [](const std::shared_ptr<fw::BaseUIScreen>& screen) {
                return screen && std::string(screen->className()) == "GameUIDummy";
            };
            const auto& incoming = manager->newScreen();
            if (roomScreen(incoming) || (!incoming && roomScreen(manager->screen()))) {
                fw::Dev::log("top bar: a room is on; the bar stays off until the lobby");
                return;
            }
            if (!held->topBar) {
                lobby::TopBarServices services = lobbyrun::topBarServices(weak, manager);
                held->topBar = std::make_unique<lobby::TopBar>(fw::AppContext::current().loop(), manager->middleContainer,
                                                              std::move(services));
            }
            // The lobby's bar has its slot and offer buttons back: a screen
            // that took them off (the tournament board) left them off every
            // rebuild after it.
            held->topBar->showSlotStarterPackButton();
            held->topBar->changeRoom(0);
            held->topBar->recheckAdButton();
            if (!held->timersStarted) {
                held->timersStarted = true;
                held->topBar->startTimers();
                held->topBar->makeVisible();
            }
        };
        // What the built lobby goes on to: the deferred queue, the game
        // data's event windows, the save and the platform.
        setup.neighbours.queue = [](std::function<void()> action, const std::string& id) {
            if (auto* post = PostLoader::instance())
                post->addDoneCallback(std::move(action), id);
            else
                action();
        };
        setup.neighbours.gameDataTime = [](const std::string& element) -> std::optional<double> {
            const GameData* data = GameData::i();
            const rt::XmlNode node = data && data->data() ? data->data()->root().child(element) : rt::XmlNode();
            if (!node) return std::nullopt;
            try {
                return std::stod(node.attribute("time"));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        setup.neighbours.loadSaveGameCompleted = [] { return svc::Save::i() && svc::Save::i()->loadedData(); };
        // The friends lists' own announcement: the cached lists (web) or the cache files (devices) are in place.
        setup.neighbours.localFriends = []() -> svc::Dispatcher* {
            return svc::FBManager::exists() ? &svc::FBManager::instance().friendLists().localFriendsDispatcher : nullptr;
        };
        setup.neighbours.registerNotifications = [] { Platform::registerNotifications(); };
        setup.neighbours.firstTimeSpin = [weak] {
            const LobbyBonusDoors* bonus = bonusOf(weak);
            return bonus && bonus->firstTimeSpinDue();
        };
        setup.neighbours.openDailySpinner = [weak](bool readyToSpin) {
            if (LobbyBonusDoors* bonus = bonusOf(weak)) bonus->showDailySpinner(readyToSpin);
            else fw::Dev::log("daily spinner: the player save has not loaded yet; nothing opens");
        };
        // The game service's clock, as the connection set it.
        setup.neighbours.serverTime = [] { return fw::TimeStamp::utcTime(); };
        lobby::MainMenu::setSetup(std::move(setup));
    };
    return out;
}

} // namespace bingo
