#include "app/room/RoomLink.h"
#include "app/room/RoomTutorial.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/RoomTutorials.h"
#include "runtime/core/Random.h"
#include "runtime/core/Wiring.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLinkCatalogue.h"
#include "app/room/RoomLinkFiring.h"
#include "app/room/RoomLinkHost.h"
#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/SavedTournamentRounds.h"
#include "content/FilesManager.h"
#include "content/RoomRoles.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "framework/sound/SfxSound.h"
#include "framework/time/TimeStamp.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "app/startup/GameData.h"
#include "economy/summary/RankRewards.h"
#include "economy/summary/WinningsCountUp.h"
#include "lobby/MainMenu.h"
#include "lobby/NetworkError.h"
#include "platform/DisplayScreenObject.h"
#include "platform/Platform.h"
#include "rooms/panda/PandaManager.h"
#include "rooms/patterns/JewelsManager.h"
#include "round/chat/BadWords.h"
#include "round/controls/AutoModeFeature.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Bitmap.h"
#include "service/FBManager.h"
#include "service/Save.h"


namespace bingo {

using roomlink::applyRoomRoles;
using roomlink::catalogueRoom;
using roomlink::payoutFraction;
using roomlink::rankReward;

namespace {

// The height of the lobby's top bar on the web, with the daily-bonus line
// under its ticket counter, which the room leaves free.
constexpr double kWebTopBarHeight = 62;

// The round counters' days follow the service's clock as the start-up set
// it; the month's last day is read at the device's local midnight.
round::AchievementClock achievementClock() {
    round::AchievementClock clock;
    clock.utcSeconds = [] { return static_cast<long long>(std::floor(fw::TimeStamp::utcTime())); };
    clock.localOffsetSeconds = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!localtime_r(&now, &local)) return 0;
        return static_cast<int>(local.tm_gmtoff);
    };
    return clock;
}

} // namespace

RoomLink::RoomLink(rt::Loop& loop, svc::FBManager& login, content::FilesManager& files, bool mobile,
                   RoomLinkHooks hooks)
    : m_loop(loop),
      m_login(login),
      m_files(files),
      m_mobile(mobile),
      m_hooks(std::move(hooks)),
      m_achievementCounters(
          round::AchievementStore{
              [this](const std::string& name) -> long long {
                  return m_hooks.achievementStore.get ? m_hooks.achievementStore.get(name) : 0;
              },
              [this](const std::string& name, long long value) {
                  if (m_hooks.achievementStore.set) m_hooks.achievementStore.set(name, value);
              },
              [this](const std::string& name, bool value) {
                  if (m_hooks.achievementStore.setFlag) m_hooks.achievementStore.setFlag(name, value);
              }},
          achievementClock()),
      m_segregation(
          m_saveAttributes, [this] { return m_hooks.playerLevel ? m_hooks.playerLevel() : 0; },
          [this] { return m_room.nameRoom; }),
      m_host(std::make_unique<Host>(login, mobile, *this)),
      m_room(loop, *m_host) {
    m_tournamentRounds = std::make_unique<SavedTournamentRounds>();
    RoomEntrySteps s;
    s.mobile = mobile;
    s.amazon = Platform::isAmazon();
    // A device's content placement for the room's entry.
    s.contentPlacement = [] { Platform::playHavenSendContentRequest("play_room"); };
    // A player past the newbie checks who opens a newbie room enters its pro copy.
    s.segregate = [this](int roomId) {
        // A pro copy (its door is in the devices' lobby too) is entered as it
        // is: it shares its newbie room's name, but has no pro copy of its own.
        if (roomId != 0 && readSegregation().isProRoom(roomId)) return roomId;
        const content::RoomData* data = catalogueRoom(roomId == 0 ? 1 : roomId);
        return readSegregation().roomToEnter(roomId, data ? data->name : std::string());
    };
    s.saveLoaded = m_hooks.saveLoaded;
    s.basicTutorialDone = m_hooks.basicTutorialDone;
    s.closeAfterLoadQueue = m_hooks.closeAfterLoadQueue;
    s.track = m_hooks.track;
    s.playerLevel = m_hooks.playerLevel;
    s.showLoading = m_hooks.showLoading;
    s.setMsgLoading = m_hooks.setMsgLoading;
    s.hideLoading = m_hooks.hideLoading;
    s.loadBatch = [this](int roomId, std::function<void()> done, std::function<void(double)> progress) {
        loadBatch(roomId, std::move(done), std::move(progress));
    };
    s.batchRunning = [this] { return m_files.batches().current() != nullptr; };
    s.petsReady = [this] { return m_entry->loadRoomId() != m_room.puppyRoomId || m_special->petsReady(); };
    s.registerSounds = [] { return registerInRoomSounds(); };
    // The tutorial's offline round never joins the service.
    s.offlineServer = [this] { return m_entry->loadRoomId() == RoomEntry::kTutorialRoom && tutorialFlags().useFakeServer; };
    s.startBasicTutorial = [this] { startBasicTutorial(); };
    s.connect = [this](int roomId, std::function<void()> joined, std::function<void(const std::string&)> failed) {
        if (m_hooks.roles) applyRoomRoles(*m_hooks.roles, m_room);
        m_room.connect(roomId, std::move(joined), [failed](const gs::Error& e) { failed(e.message); }, true);
    };
    s.leaveRoom = [this] { m_room.disconnect(false); };
    s.liveRoomId = [this] { return m_room.roomId; };
    s.mysteryRoom = [this](int roomId) { return m_special->isMysteryRoom(roomId); };
    s.createGameWorld = [this] { createGameWorld(); };
    s.newPatternCheck = [this] {
        if (m_roomConnected) m_roomConnected(m_entry->loadRoomId(), m_entry->isMysteryRoom());
    };
    s.hideTopBar = m_hooks.hideTopBar;
    s.roomTutorials = [this] {
        RoomTutorialQuery q;
        q.mobile = m_mobile;
        q.roomId = m_room.roomId;
        q.liveType = m_room.type;
        if (const content::RoomData* data = catalogueRoom(m_room.roomId)) {
            q.inCatalogue = true;
            q.catalogueType = data->type;
        }
        if (!m_tutorial) return static_cast<void>(offerRoomTutorials(q, *m_special));
        tutorial::BasicTutorial* t = m_tutorial;
        TutorialRoomEntry entry(t->state(), *m_special, [t] { t->openPowerUpOffer(); }, m_roomTutorials);
        offerRoomTutorials(q, entry);
    };
    s.switchToMainMenu = m_hooks.switchToMainMenu;
    // The room's background, once it has served: a picture that did not
    // decode leaves the background as it was.
    s.applyBackground = [this] {
        const auto item = fw::Assets::getLibraryContent("roomBg");
        if (item && item->image())
            if (Bingo* game = Main::game()) game->changeBackGround(item->image(), m_mobile);
        // The background keeps its bitmap; only the load goes.
        fw::Assets::disposeLibrary("roomBg");
    };
    s.disposeBackground = [] { fw::Assets::disposeLibrary("roomBg", true); };
    s.log = [](const std::string& line) {
        fw::Dev::log(line);
        rt::debugOut(line);
    };
    s.timeoutMs = m_hooks.timeoutMs;
    m_entry = std::make_unique<RoomEntry>(loop, std::move(s));
}

int RoomLink::Host::playerLevel() const {
    return m_link.m_economy ? static_cast<int>(m_link.m_economy->level()) : 1;
}

void RoomLink::Host::removePowerUp(const std::string& id) {
    if (m_link.m_economy) m_link.m_economy->powerUpInventory().remove(id);
}

void RoomLink::Host::addPowerUpRefund(const std::string& id) {
    if (m_link.m_economy) m_link.m_economy->powerUpRefunds().add(id);
}

void RoomLink::Host::refreshTopBarPowerUps() {
    if (m_link.m_economy) m_link.m_economy->refresh("PowerUps");
}

RoomLink::~RoomLink() {
    m_host->teleporterFailure.reset();
    if (m_lostPopup) m_lostPopup->detach();
    m_room.setWorld(nullptr);
    m_entry.reset();
    m_world.reset();
    // Auto mode holds the panel's art; it goes with the loop the art was made on.
    round::AutoModeFeature::release();
}

void RoomLink::playFakeRoom(int roomId, std::function<void()> entered) {
    // The settings the offline round plays by, without a join.
    if (m_hooks.roles) applyRoomRoles(*m_hooks.roles, m_room);
    m_room.loadData(roomId);
    m_entry->playRoom(roomId, std::move(entered));
}

void RoomLink::loadBatch(int roomId, std::function<void()> done, std::function<void(double)> progress) {
    RoomEntryQuery q;
    q.roomId = roomId;
    q.mobile = m_mobile;
    q.retinaIpad = m_mobile && Platform::isIpad() && Platform::forceRetina();
    q.iphone5 = m_mobile && Platform::isIphone5();
    // The entry's batch depends on the room's kind, so the roles are copied
    // before it is built, not only at the connect.
    if (m_hooks.roles) applyRoomRoles(*m_hooks.roles, m_room);
    q.kinds = {m_room.patternRoomId, m_room.puppyRoomId, m_room.discoRoomId, m_room.pandaJamId};
    const content::RoomData* data = catalogueRoom(roomId);
    if (data) {
        q.bg = data->bg;
        q.catalogueType = data->type;
        // The web's stand-alone room brings its own in-room art.
        const int artId = data->artId > 0 ? data->artId : roomId;
        if (!m_mobile && data->isStandAlone && !fw::Assets::getLibraryContent("ingameUI_" + std::to_string(artId)))
            q.standAloneArtId = artId;
    }
    q.mysteryRoom = m_special->isMysteryRoom(roomId);
    q.discoDay = m_special->isDiscoDay();
    // The tutorial room's pattern list is loaded at start-up.
    q.basicTutorialRunning = roomId == RoomEntry::kTutorialRoom;
    q.holdsInGameSounds = !fw::Assets::getLibraryContent(Bingo::kInGameSounds);
    const EntryAssetPlan plan = planRoomAssets(q);

    std::vector<rt::LoadRequest> items;
    const auto addJewels = [this, &items] {
        std::vector<rooms::patterns::JewelPicture> pictures;
        rooms::patterns::JewelsManager::addAssetsToLoader(pictures);
        for (const auto& picture : pictures)
            items.push_back({.name = picture.name, .source = assetSource(picture.path), .kind = rt::LoadKind::Image});
    };
    // The jewels follow the in-room interface, which only devices load here.
    if (!m_mobile && plan.jewels) addJewels();
    bool pandaAdded = false;
    for (const auto& asset : plan.items) {
        if ((asset.name == "roomBg" || asset.kind == EntryAsset::Kind::Text) && plan.panda && !pandaAdded) {
            m_special->addPandaAssets(items);
            std::vector<rooms::panda::RoomPicture> pictures;
            rooms::panda::PandaManager::addAssetsToLoader(pictures, m_mobile && Platform::isIpad());
            for (const auto& picture : pictures)
                items.push_back({.name = picture.name, .source = assetSource(picture.path), .kind = rt::LoadKind::Image});
            pandaAdded = true;
        }
        switch (asset.kind) {
        case EntryAsset::Kind::Library: {
            rt::LoadRequest r = m_files.getLibraryLoader(
                asset.folder, asset.path, {.ipadSdExists = asset.ipadSdVariant, .ipadExists = asset.ipadVariant},
                asset.estimatedBytes);
            r.name = asset.name;
            items.push_back(std::move(r));
            break;
        }
        case EntryAsset::Kind::Image:
            // Through the content resolver: a downloaded room's pictures
            // come from the asset cache.
            items.push_back({.name = asset.name, .source = assetSource(asset.path), .kind = rt::LoadKind::Image});
            break;
        case EntryAsset::Kind::Text:
            items.push_back({.name = asset.name,
                             .source = m_files.getURL(asset.path, asset.forceServer),
                             .kind = rt::LoadKind::Text,
                             .estimatedBytes = asset.estimatedBytes});
            break;
        }
        if (asset.name == Bingo::kInGameUI && plan.jewels) addJewels();
    }
    if (plan.petCache) m_special->cachePets();
    const int musicId = m_room.getMusicId(roomId);
    m_special->playRoomMusic(musicId);
    if (m_hooks.playRoomMusic) m_hooks.playRoomMusic(musicId);
    // Per-file failures are retried by the content loader and are not final:
    // only the entry's own time-out or the player ends the wait.
    m_files.makeLoader({.name = "gameRoom", .maxConnections = 6, .skipFailed = false},
                       {.onComplete = std::move(done),
                        .onProgress = std::move(progress),
                        .onError = [](const rt::LoadItem& item) {
                            fw::Dev::log("gameRoom: " + item.name() + " failed, retried: " + item.error());
                        }},
                       std::move(items));
}

void RoomLink::createGameWorld() {
    if (!m_world) {
        round::WorldServices services;
        services.mobile = m_mobile;
        services.ipad = m_mobile && Platform::isIpad();
        services.widePhone = m_mobile && Platform::isIphone5();
        // The cards are laid out for the host's device: the iPad keeps the
        // four-card layout of the web, other phones show a pair at a time.
        services.device = !m_mobile ? round::CardDevice::Web
                          : services.ipad ? round::CardDevice::Tablet
                                          : round::CardDevice::Phone;
        services.drawsPanels = true;
        services.slotsOffered = m_hooks.slotsOffered && m_hooks.slotsOffered();
        wireAway(services);
        if (m_mobile && !Platform::isAmazon())
            services.cardsSelected = [] { Platform::playHavenSendContentRequest("cards_selected"); };
        // The lobby's top bar stays over the room on the web.
        if (!m_mobile) services.topInset = kWebTopBarHeight;
        services.wallet = m_hooks.wallet;
        services.chat.smileySource = m_hooks.smileySource;
        services.chat.standaloneWeb = m_login.isStandaloneWeb();
        // A sender without a colour of its own gets one of the name palette
        // by the program's random source.
        services.chat.pick = [](std::size_t n) {
            if (n == 0) return std::size_t{0};
            return static_cast<std::size_t>(rt::Random::instance().range(0, static_cast<std::int64_t>(n) - 1));
        };
        // Auto mode: the checkbox on the world's purchase panel daubs and
        // claims for the player, and keeps the device awake while checked.
        round::AutoModeFeature& autoMode = round::AutoModeFeature::i();
        autoMode.idleMode = [](const std::string& mode) {
            Platform::activateKeepAwake(mode == round::AutoModeFeature::KEEP_AWAKE);
        };
        services.autoMode = &autoMode;
        services.autoDauber = &autoMode.dauber();
        services.autoModeChecked = [&autoMode] { return autoMode.checkbox().isChecked(); };
        // Granted power-ups play their intro and cell power-ups run as in
        // auto mode while the box is checked.
        services.autoModeOn = services.autoModeChecked;
        // A ball's voice waits for the previous one; the sound manager knows
        // a sound as playing only once it has started it.
        services.soundPlaying = [](const std::string& id) {
            if (!fw::AppContext::exists() || !fw::AppContext::current().hasSound()) return false;
            const fw::SfxSound* sound = fw::SfxMgr::i()->getSfxSound(id);
            return sound && sound->isPlaying();
        };
        // The disco room's background plays on the room's show days.
        services.discoShowToday = [this] { return m_special->isDiscoDay(); };
        // Its animation library: the disco room's entry loads it with the
        // room; anywhere else it is loaded here, its failures retried.
        services.libraryLoaded = [](const std::string& name) { return fw::Assets::getLibraryContent(name) != nullptr; };
        services.loadLibrary = [this](const std::string& name, const std::string& path,
                                      std::function<void(const std::string& error)> done) {
            rt::LoadRequest request;
            request.name = name;
            request.kind = rt::LoadKind::Library;
            request.source = m_files.librarySource(m_files.getURL(path), false);
            std::vector<rt::LoadRequest> items;
            items.push_back(std::move(request));
            m_files.makeLoader({.name = name, .maxConnections = 1, .skipFailed = false},
                               {.onComplete = [done = std::move(done)] { done(""); },
                                .onProgress = {},
                                .onError = [](const rt::LoadItem& item) {
                                    fw::Dev::log(item.name() + " failed, retried: " + item.error());
                                }},
                               std::move(items));
        };
        wireFeatures(services);
        wireTutorial(services);
        if (m_hooks.specialRooms) m_hooks.specialRooms(services.special, m_room, [this] { return m_world.get(); });
        services.powerUps.activePowerUp = [this] { return m_host->activePowerUp; };
        services.powerUps.setActivePowerUp = [this](const std::string& id) { m_host->activePowerUp = id; };
        services.isPlayer = [this](const std::string& id) { return id == m_login.connectionUserId(); };
        services.log = [](const std::string& line) { fw::Dev::log(line); };
        services.loadWinnerPicture = [this](const round::WinnerPicture& picture,
                                            const std::shared_ptr<rt::DisplayObjectContainer>& holder, int size) {
            // A social picture needs the social network's address; until it
            // is known here the row shows the placeholder.
            const std::string path = picture.source == round::WinnerPicture::Source::File
                                         ? picture.path
                                         : std::string(round::Winners::PLACEHOLDER_PICTURE);
            // A board shows at most four rows and the place animation.
            constexpr std::size_t kKept = 10;
            if (m_winnerPictures.size() >= kKept) m_winnerPictures.erase(m_winnerPictures.begin());
            m_winnerPictures.push_back(std::make_unique<fw::LoadingImage>(path, holder, size, size));
        };
        // A downloaded room's daub picture, through the content store like
        // its other pictures; the newest load replaces an older one.
        services.daubPicture = [this](const std::string& path,
                                      std::function<void(std::shared_ptr<rt::BitmapData>)> done) {
            auto image = std::make_shared<fw::LoadingImage>(assetSource(path), rt::make<rt::Sprite>(), 0, 0, false);
            m_daubPicture = image;
            if (image->failed()) return done(nullptr);
            auto once = std::make_shared<std::function<void(std::shared_ptr<rt::BitmapData>)>>(std::move(done));
            const std::weak_ptr<fw::LoadingImage> weak = image;
            image->addEventListener(fw::LoadingImage::FINISHED, m_life, [once, weak](rt::Event&) {
                auto loaded = weak.lock();
                auto bitmap = loaded ? std::dynamic_pointer_cast<rt::Bitmap>(loaded->image()) : nullptr;
                if (*once) std::exchange(*once, nullptr)(bitmap ? bitmap->bitmapData() : nullptr);
            });
            image->addEventListener(fw::LoadingImage::FAILED, m_life, [once](rt::Event&) {
                if (*once) std::exchange(*once, nullptr)(nullptr);
            });
        };
        // The room's own pattern description, as the room's batch loaded it.
        services.patternDescription = [this] {
            const content::RoomData* data = catalogueRoom(m_room.roomId);
            const auto item = fw::Assets::loads().find(patternListName(m_room.roomId, data ? data->type : ""));
            return item ? item->text() : std::string();
        };
        services.special.loadedContent = [](const std::string& name) -> std::optional<std::string> {
            const auto item = fw::Assets::loads().find(name);
            if (!item) return std::nullopt;
            return item->text();
        };
        services.special.catalogueType = [](int roomId) -> std::optional<std::string> {
            const content::RoomData* data = catalogueRoom(roomId);
            if (!data) return std::nullopt;
            return data->type;
        };
        // The room's prizes: the disco rows on the disco room's show days.
        services.rewards.rewardFor = [this](int position) { return rankReward(m_room.rankRewards(), position); };
        services.rewards.payoutFraction = [this] { return payoutFraction(m_room.type, m_world ? m_world->players() : 0); };
        services.rewards.doublePayout = [this] { return m_world && m_world->doublePayout(); };
        services.rewards.track = m_hooks.track;
        services.rewards.roundFields = [this] { return m_room.roundFields(); };
        services.achievements = &m_achievementCounters;
        services.assetFail = showAssetFail;
        services.lowMemoryDevice = m_login.lowMemoryForPowerUps();
        services.addBingo = [this] {
            // The offline tutorial's bingo was played against no service, and
            // a special room's scripted bingo is the tutorial's own: the
            // player record, which the service checks, counts neither.
            const round::TutorialFlags f = tutorialFlags();
            if (f.useFakeServer || f.specialRoomTutorial) return;
            if (m_economy) m_economy->addBingo();
        };
        services.collectibleWon = [this](const std::string& key) {
            if (m_hooks.collectibleWon) m_hooks.collectibleWon(key);
        };
        // The picture of a card's item: the round summary's slot of that card
        // keeps its path for the gold box, and the card gets its own load
        // through the content resolver.
        services.collectiblePicture = [this](int card, const std::string& key,
                                             std::function<void(std::shared_ptr<rt::DisplayObject>)> loaded) {
            const std::string path = m_hooks.itemPicturePath ? m_hooks.itemPicturePath(key) : "";
            if (card < 0 || card > 3 || path.empty()) return;
            eco::summary::CollectibleSlots::setCollectibleImage(card, path);
            auto holder = rt::make<rt::Sprite>();
            auto image = std::make_shared<fw::LoadingImage>(assetSource(path), holder, 0, 0, false);
            m_itemPictures[static_cast<std::size_t>(card)] = image;
            if (image->failed()) return;
            auto once = std::make_shared<std::function<void(std::shared_ptr<rt::DisplayObject>)>>(std::move(loaded));
            image->addEventListener(fw::LoadingImage::FINISHED, m_life, [once, holder](rt::Event&) {
                if (*once) std::exchange(*once, nullptr)(holder);
            });
        };
        services.countRound = [this](bool won) { ++(won ? m_entry->bingosWon : m_entry->bingosLost); };
        services.claims.counters = [this](int room) {
            return m_hooks.claims.counters ? m_hooks.claims.counters(room) : round::BingoCounters{};
        };
        services.claims.instantWin = [this](int room) {
            if (m_hooks.claims.instantWin) m_hooks.claims.instantWin(room);
        };
        services.openSummary = [this](round::BingoWorld& world, const std::vector<std::string>& collections) {
            if (m_hooks.openSummary) m_hooks.openSummary(world, collections);
        };
        services.inGameScreen = [] {
            auto* manager = fw::UIManager::i();
            return manager && manager->screen() && std::string(manager->screen()->className()) == "GameUIDummy";
        };
        if (m_mobile) services.listenSwipe = &RoomLink::listenSwipe;
        wireRoomWidgets(services.widgets, services.wallet);
        m_world = std::make_unique<round::BingoWorld>(m_room, m_loop, std::move(services));
    }
    m_room.setWorld(m_world.get());
    // A kept world's player box reads the balances again: they may have
    // changed in the lobby while the room was closed.
    for (const char* kind : {"Money", "Tickets", "XP"}) refreshView(kind);
    if (m_firing) m_firing->follow(m_world->powerUpPanel());
    if (m_hooks.worldLayer && !m_world->content()->parent()) {
        // The room is laid out on the phones' stage, as the screens are.
        const fw::TabletArtScale scale = fw::tabletArtScale();
        m_world->content()->setScaleX(scale.x);
        m_world->content()->setScaleY(scale.y);
        if (scale.xOffset != 0 || scale.yOffset != 0) {
            m_world->content()->setX(scale.xOffset);
            m_world->content()->setY(scale.yOffset);
        }
        m_hooks.worldLayer->addChild(m_world->content());
    }
    if (m_hooks.switchToInGame) m_hooks.switchToInGame();
}

std::function<void()> RoomLink::listenSwipe(const std::shared_ptr<rt::DisplayObject>& target,
                                           std::function<void(int, int)> swiped) {
    auto origin = std::make_shared<DisplayScreenObject>(target);
    auto owner = std::make_shared<rt::Lifetime>();
    Platform::addTouchInputMode(*owner, origin.get(), SwipeCallback(std::move(swiped)));
    return [origin, owner] { Platform::removeTouchInputMode(origin.get()); };
}

std::string RoomLink::assetSource(const std::string& path) const {
    return m_hooks.resolveAsset ? m_hooks.resolveAsset(path) : m_files.getURL(path);
}

void RoomLink::refreshView(const std::string& kind) {
    round::ProfileBox* box = m_world ? m_world->profileBox() : nullptr;
    if (!box) return;
    if (kind == "Money") box->doUpdateMoney();
    else if (kind == "Tickets") box->updateTickets();
    else if (kind == "XP") box->updateXP();
}

content::LevelSegregation& RoomLink::readSegregation() const {
    if (!m_segregationRead && m_login.switches().levelSegregation) {
        m_segregation.setData(m_login.switches().levelSegregation);
        m_segregationRead = true;
    }
    return m_segregation;
}

void RoomLink::rejoinRoom() {
    if (m_room.roomId == 0) return;
    if (m_hooks.showLoading) m_hooks.showLoading("");
    const int roomId = m_room.roomIdTrack;
    m_room.disconnect(false);
    m_room.connect(roomId, nullptr);
}

void RoomLink::destroyGame() {
    if (!m_world) return;
    if (m_world->content()->parent() && m_hooks.worldLayer) m_hooks.worldLayer->removeChild(*m_world->content());
    m_world->destroy();
    // A round left before its summary leaves no item pictures to the next
    // room's summary.
    m_itemPictures = {};
    eco::summary::CollectibleSlots::disposeCollectibleImage();
    // The room's picture goes with it: the device lobby draws its own
    // backdrop, and a picture left behind would show on the stage's bands.
    if (m_mobile)
        if (Bingo* game = Main::game()) game->removeBackGround();
    m_entry->left();
    // The room's sounds are decoded again by the next room that plays them.
    releaseInRoomSounds();
}

void RoomLink::destroyGameToNull() {
    destroyGame();
    m_room.setWorld(nullptr);
    m_world.reset();
}

std::vector<std::string> RoomLinkHooks::missingSlots() const {
    return rt::unsetSlots("room link", {RT_SLOT(*this, showLoading),
                            RT_SLOT(*this, setMsgLoading),
                            RT_SLOT(*this, hideLoading),
                            RT_SLOT(*this, saveLoaded),
                            RT_SLOT(*this, basicTutorialDone),
                            RT_SLOT(*this, closeAfterLoadQueue),
                            RT_SLOT(*this, openSlotMachine),
                            RT_SLOT(*this, slotsOffered),
                            RT_SLOT(*this, openPuppiesHelp),
                            RT_SLOT(*this, track),
                            RT_SLOT(*this, playerLevel),
                            RT_SLOT(*this, switchToMainMenu),
                            RT_SLOT(*this, switchToInGame),
                            RT_SLOT(*this, openSummary),
                            RT_SLOT(*this, collectibleWon),
                            RT_SLOT(*this, itemPicturePath),
                            RT_SLOT(*this, leaveToLobby),
                            RT_SLOT(*this, noMoney),
                            RT_SLOT(*this, openCoinStore),
                            RT_SLOT(*this, openTicketStore),
                            RT_SLOT(*this, buyCoinItem),
                            RT_SLOT(*this, packPowerUps),
                            RT_SLOT(*this, hideTopBar),
                            RT_SLOT(*this, roomDownloaded),
                            RT_SLOT(*this, resolveAsset),
                            RT_SLOT(*this, musicSwitch),
                            RT_SLOT(*this, roomTrack),
                            RT_SLOT(*this, restartSession),
                            RT_SLOT(*this, appActive),
                            RT_SLOT(*this, cardsShown),
                            RT_SLOT(*this, roundPlayed),
                            RT_SLOT(*this, roundOverInterstitial),
                            RT_SLOT(*this, outOfTicketsLimited),
                            RT_SLOT(*this, showOutOfTicketsOffer),
                            RT_SLOT(*this, specialRooms)});
}

std::vector<std::string> RoomLink::missingSlots() const {
    std::vector<std::string> missing = m_hooks.missingSlots();
    for (auto& later : rt::unsetSlots("room link", {{"wallet", static_cast<bool>(m_hooks.wallet.balance)},
                                                    {"smileySource", m_hooks.smileySource != nullptr},
                                                    {"claims", static_cast<bool>(m_hooks.claims.counters)},
                                                    {"achievementStore", static_cast<bool>(m_hooks.achievementStore.get)}}))
        missing.push_back(std::move(later));
    return missing;
}

} // namespace bingo
