#include "app/lobby/LobbyStart.h"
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

// The counters of the economy of this run, or of its player save before the
// economy exists; zero before either.
class RunCounters : public lobby::PlayerCounters {
public:
    LateNeighbour<LobbyEconomyReads> economy;
    std::int64_t coins() const override { return with([](auto& c) { return c.coins(); }); }
    std::int64_t tickets() const override { return with([](auto& c) { return c.tickets(); }); }
    std::int64_t xp() const override { return with([](auto& c) { return c.xp(); }); }
    std::int32_t level() const override {
        return static_cast<std::int32_t>(std::max<std::int64_t>(1, with([](auto& c) { return std::int64_t{c.level()}; })));
    }
    std::int64_t powerUps() const override { return with([](auto& c) { return c.powerUps(); }); }
    std::int64_t spins() const override { return with([](auto& c) { return c.spins(); }); }
    std::int64_t bingoMedals() const override { return with([](auto& c) { return c.bingoMedals(); }); }

private:
    template <class F>
    std::int64_t with(F f) const {
        if (const LobbyEconomyReads* reads = economy.get()) return f(reads->lobbyCounters());
        svc::Save* save = svc::Save::i();
        if (!save) return 0;
        lobby::SaveCounters counters(*save);
        return f(counters);
    }
};

// What the lobby keeps for the run: the catalogue, the counters, the top bar.
struct LobbyRun {
    LobbyRun(rt::Loop& loop, LobbyFeatureNeighbours features) : neighbours(loop), features(std::move(features)) {}
    ShellCatalogueNeighbours neighbours;
    // The other features the lobby's doors and bar open.
    LobbyFeatureNeighbours features;
    content::MemorySaveAttributes attributes;
    std::unique_ptr<content::Rooms> rooms;
    RunCounters counters;
    lobby::EconomyCollectionCounts collections;
    std::unique_ptr<lobby::TopBar> topBar;
    bool timersStarted = false;
    // The centre door's wait for the friends (the latest only).
    struct FriendsWait {
        rt::Lifetime life;
        std::function<void()> loaded;
    };
    std::shared_ptr<FriendsWait> friendsWait;
    // The tournament door's background picture.
    std::unique_ptr<TournamentBackground> tournamentBackground;
    // The neighbours left empty, for the wiring report (first to go).
    rt::Wiring::Holder wiring;
    // The lobby's setup refers to this run: it goes with it.
    ~LobbyRun() { lobby::MainMenu::setSetup({}); }
};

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

// Runs `act` on the lobby's neighbours while the lobby lives.
template <class Act>
std::function<void()> onNeighbours(const std::weak_ptr<LobbyRun>& weak, Act act) {
    return [weak, act] {
        if (auto held = weak.lock()) act(held->features);
    };
}

// True when the room may be entered: the root's level gate tells a player
// below the room's level why not.
bool roomOpen(LobbyFeatureNeighbours& n, std::int32_t roomId) { return !n.root || n.root->roomOpenToPlayer(roomId); }

void notLoaded(const char* what) { fw::Dev::log(std::string(what) + ": the player save has not loaded yet"); }

// The openers the doors and the top bar share, over the lobby's neighbours.
// An owner made with the player's record opens nothing before it (one line
// says so where a player may meet it).
lobby::LobbyOpeners doorOpeners(const std::weak_ptr<LobbyRun>& weak) {
    lobby::LobbyOpeners o;
    o.store = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* store = n.store.get()) store->openCoinPage();
    });
    o.ticketStore = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* store = n.store.get()) store->openTicketPage();
    });
    o.powerUpStore = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* store = n.store.get()) store->openPowerUpPage();
    });
    o.fullStore = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* store = n.store.get()) store->openFullStore();
    });
    o.subscription = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* store = n.store.get()) store->openSubscriptionOffer();
    });
    o.getSpins = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* bonus = n.bonus.get()) bonus->openSpinOffer();
        else notLoaded("spin offer");
    });
    o.prizeWheel = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* bonus = n.bonus.get()) bonus->openPrizeWheel();
        else notLoaded("prize wheel");
    });
    o.slotMachine = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        auto* bonus = n.bonus.get();
        if (!bonus || !bonus->openSlotMachineDoor()) fw::Dev::log("slot machine: the bonuses are not made yet; it does not open");
    });
    o.dailyBonus = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* bonus = n.bonus.get()) bonus->showDailyTickets();
        else fw::Dev::log("daily bonus: the player save has not loaded yet; nothing opens");
    });
    // The daily spinner waits for the deferred loading, counting down.
    o.dailySpinner = [weak] {
        const auto open = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
            if (auto* bonus = n.bonus.get()) bonus->showDailySpinner(false);
            else fw::Dev::log("daily spinner: the player save has not loaded yet; nothing opens");
        });
        if (auto* post = PostLoader::instance(); post && !post->isDone())
            post->addDoneCallback(open, "dailySpinner", "main", true);
        else
            open();
    };
    o.tournamentMenu = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (!roomOpen(n, rooms::Tournament::ROOM_ID)) return;
        if (auto* tournament = n.tournament.get()) tournament->openMenu();
        else notLoaded("tournament menu");
    });
    o.megaCardRoom = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (roomOpen(n, rooms::MegaCardNew::MEGACARD_ROOM_ID) && n.megaCard) n.megaCard->open();
    });
    o.profile = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (auto* profile = n.profile.get()) profile->openFromTopBar();
        else notLoaded("profile");
    });
    o.profileAt = [weak](std::int32_t roomId) {
        auto held = weak.lock();
        if (!held) return;
        if (auto* profile = held->features.profile.get()) profile->openOwnAt(roomId);
        else notLoaded("profile");
    };
    o.inbox = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (n.root) n.root->openInbox();
    });
    o.help = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        if (n.root) n.root->openHelp();
    });
    o.rescueStory = [weak](std::int32_t roomId) {
        if (auto held = weak.lock(); held && held->features.root) held->features.root->openRescueStory(roomId);
    };
    o.rescueCollection = [weak](std::int32_t roomId) {
        auto held = weak.lock();
        auto* store = held ? held->features.store.get() : nullptr;
        if (!held || !held->rooms || !store) return;
        for (const auto* table : {&held->rooms->roomsData(), &held->rooms->specialRoomsData()})
            if (auto at = table->find(roomId); at != table->end()) {
                store->openRescueCollection(at->second);
                return;
            }
        fw::Dev::log("store: no room " + std::to_string(roomId) + " for its collection popup");
    };
    o.questAlreadyCompleted = [weak] {
        auto held = weak.lock();
        auto* surprise = held ? held->features.surprise.get() : nullptr;
        return surprise && surprise->questAlreadyCompleted();
    };
    if (auto held = weak.lock(); held && held->features.root) o.surpriseRoomId = held->features.root->surpriseRoomId();
    return o;
}

// The bonuses, once made (their owner is the root's: it outlives the run).
LobbyBonusDoors* bonusOf(const std::weak_ptr<LobbyRun>& weak) {
    auto held = weak.lock();
    return held ? held->features.bonus.get() : nullptr;
}

// The experience at which each level begins; none before the economy.
std::vector<std::int64_t> levelStartsOf(const std::weak_ptr<LobbyRun>& weak) {
    auto held = weak.lock();
    const LobbyEconomyReads* economy = held ? held->features.economy.get() : nullptr;
    return economy ? economy->levelStarts() : std::vector<std::int64_t>{};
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
                lobby::TopBarServices services;
                services.counters = &held->counters;
                LobbyFeatureNeighbours& n = held->features;
                if (n.root) services.exit = n.root->roomExit();
                services.openers = doorOpeners(weak);
                services.openers.rescueCollection = {};
                // The bar's way into the tournament, with its power-ups popup.
                services.openers.tournamentRoom = onNeighbours(weak, [](LobbyFeatureNeighbours& f) {
                    if (!roomOpen(f, rooms::Tournament::ROOM_ID)) return;
                    if (auto* tournament = f.tournament.get()) tournament->openFromTopBar();
                    else notLoaded("tournament room");
                });
                // The slot machine's lobby door has a level: the bar's Slots
                // follows it, as the door does, and tells a player below it.
                services.openers.slotMachine = [weak, slotMachine = services.openers.slotMachine] {
                    auto lobbyRun = weak.lock();
                    const content::RoomData* door = nullptr;
                    if (lobbyRun && lobbyRun->rooms)
                        if (auto it = lobbyRun->rooms->roomsData().find(content::Rooms::kSlotMachineRoom);
                            it != lobbyRun->rooms->roomsData().end())
                            door = &it->second;
                    if (door && !lobby::roomUnlocked(*door, lobbyRun->counters.level()))
                        return lobby::showRoomLocked(door->level);
                    slotMachine();
                };
                services.openers.surpriseQuest = onNeighbours(weak, [](LobbyFeatureNeighbours& f) {
                    if (auto* surprise = f.surprise.get()) surprise->openQuest();
                    else notLoaded("surprise room quest");
                });
                services.openers.surpriseRoomButton = onNeighbours(weak, [](LobbyFeatureNeighbours& f) {
                    if (auto* surprise = f.surprise.get()) surprise->openFromTopBar();
                    else notLoaded("surprise room quest");
                });
                // A started tournament round is left with a zero score.
                if (!services.exit.tournament)
                    services.exit.tournament = [weak, roomId = services.exit.roomId] {
                        auto lobbyRun = weak.lock();
                        if (!lobbyRun || !lobbyRun->rooms || !roomId) return false;
                        const rt::XmlNode room = lobbyRun->rooms->room(roomId());
                        return room && room.attribute("type") == "tournament";
                    };
                if (!services.exit.saveTournamentZero)
                    services.exit.saveTournamentZero = [] {
                        if (fw::SaveAccess* save = fw::SaveAccess::current())
                            rooms::Tournament(*save).saveTodayRounds(0);
                        else
                            fw::Dev::log("tournament: no player save; today's round is not stored with 0");
                    };
                services.mobile = Platform::isMobile();
                services.inLobby = [manager] {
                    return manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
                };
                // Leaving a room waits behind the special overlay until the new lobby stands.
                services.showLoading = [](const std::string& message, bool special) {
                    if (Bingo* game = Main::game()) game->showLoading(message, special);
                };
                services.hideLoading = [](bool special) {
                    if (Bingo* game = Main::game()) game->hideLoading(special);
                };
                services.onMenuRendered = [](std::function<void()> fn) { lobby::MainMenu::onMenuRendered(std::move(fn)); };
                services.levelStarts = levelStartsOf(weak);
                services.preloaderExists = [] { return Preloader::s_instance != nullptr; };
                // The daily-bonus countdown runs on the game's calendar clock.
                services.now = [] { return fw::TimeStamp::utcTime(); };
                services.lastReceivedBonus = [weak] {
                    const LobbyBonusDoors* bonus = bonusOf(weak);
                    return bonus ? bonus->lastDailyTickets() : 0.0;
                };
                services.crmRequest = [campaigns = n.campaigns](const std::string& trigger) {
                    if (campaigns) campaigns->requestPopup(trigger);
                };
                services.lastReceivedSpin = [weak] {
                    const LobbyBonusDoors* bonus = bonusOf(weak);
                    return bonus ? bonus->lastFreeSpin() : 0.0;
                };
                services.freeSpinPaidOut = [weak] {
                    const LobbyBonusDoors* bonus = bonusOf(weak);
                    return !bonus || bonus->freeSpinPaidOut();
                };
                services.openUrl = [](const std::string& url) {
                    if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
                };
                if (n.root) n.root->fillTopBarExtras(services);
                held->topBar = std::make_unique<lobby::TopBar>(fw::AppContext::current().loop(), manager->middleContainer,
                                                              std::move(services));
            }
            // The lobby's bar has its slot and offer buttons back: a screen
            // that took them off (the tournament board) left them off every
            // rebuild after it.
            held->topBar->showSlotStarterPackButton();
            held->topBar->changeRoom(0);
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
