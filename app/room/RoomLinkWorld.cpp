// The round's world: made at the first entry with what it asks of the link
// and the host, kept between rooms, and destroyed when the room is left.
#include "app/room/RoomLink.h"
#include "runtime/core/Random.h"

#include <optional>
#include <utility>

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLinkCatalogue.h"
#include "app/room/RoomLinkFiring.h"
#include "app/room/RoomLinkHost.h"
#include "app/economy/ShellEconomy.h"
#include "content/FilesManager.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"
#include "framework/sound/SfxSound.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "economy/summary/RankRewards.h"
#include "platform/DisplayScreenObject.h"
#include "platform/Platform.h"
#include "round/controls/AutoModeFeature.h"
#include "runtime/display/Bitmap.h"
#include "service/FBManager.h"


namespace bingo {

using roomlink::catalogueRoom;
using roomlink::payoutFraction;
using roomlink::rankReward;

namespace {

// The height of the lobby's top bar on the web, with the daily-bonus line
// under its ticket counter, which the room leaves free.
constexpr double kWebTopBarHeight = 62;

} // namespace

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

} // namespace bingo
