// The room's widgets (settings box, player box, hostess) wired to the
// player's save, balances and the shell's stores.
#include <limits>

#include "app/room/RoomLink.h"
#include "app/room/RoomLinkCatalogue.h"
#include "app/room/RoomTutorial.h"
#include "app/economy/ShellEconomy.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/controls/LoadingImage.h"
#include "framework/sound/SfxMgr.h"
#include "platform/Platform.h"
#include "round/controls/AutoModeFeature.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/RoomTutorials.h"

namespace bingo {

namespace {

// The slot machine's room of the catalogue: its level opens the hostess's slot button.
constexpr int kWidgetsSlotMachineRoomId = 400;

} // namespace

void RoomLink::askPlacement(const std::string& placement) const {
    // The basic tutorial holds every popup of the lobby and the campaigns
    // while it shows; the ads' placements the room asks for are held with them.
    if (m_tutorial && m_tutorial->state().flags.isShowingTutorial) {
        fw::Dev::log("room: the tutorial shows; the placement " + placement + " is not asked");
        return;
    }
    Platform::playHavenSendContentRequest(placement);
}

void RoomLink::wireRoomWidgets(round::RoomWidgetServices& w, const round::BuyCardHooks& wallet) {
    w.amazon = m_mobile && Platform::isAmazon();
    w.discoDayKind = [this] { return std::string(m_special->isDiscoDay() ? "saturday" : "week"); };
    // Pictures come through the content resolver, as the room's batch does.
    w.loadImage = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                         double width, double height) -> std::shared_ptr<void> {
        return std::make_shared<fw::LoadingImage>(assetSource(path), holder, width, height, false);
    };
    auto contentRequest = [this](const std::string& placement) { askPlacement(placement); };
    auto& s = w.settings;
    s.soundEnabled = [] { return svc::Save::i() ? svc::Save::i()->soundEnabled() : true; };
    s.musicEnabled = [] { return svc::Save::i() ? svc::Save::i()->musicEnabled() : true; };
    s.storeSound = [](bool on) {
        if (auto* save = svc::Save::i()) save->setSoundEnabled(on);
    };
    s.storeMusic = [](bool on) {
        if (auto* save = svc::Save::i()) save->setMusicEnabled(on);
    };
    s.save = [] {
        if (auto* save = svc::Save::i()) save->save();
    };
    s.effects = [](bool on) {
        if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) fw::SfxMgr::i()->toggleSound(on);
    };
    s.music = [](bool on) {
        if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) fw::SfxMgr::i()->toggleMusic(on);
    };
    // Every room's asset batch starts its track (loadBatch: playRoomMusic),
    // so the music manager holds the room when its box is on show. The
    // switch goes to the manager first, which stops that track or streams
    // it again (and would bring the lobby's music back on a manager left on
    // the lobby's); the box's refresh that follows, and the one each opening
    // of the box makes, only stops a track through roomTrack while the
    // music is off: streaming it again is the manager's alone.
    s.musicManager = m_hooks.musicSwitch;
    s.roomTrack = m_hooks.roomTrack;
    s.roundOverInterstitial = m_hooks.roundOverInterstitial;
    s.track = m_hooks.track;
    s.contentRequest = contentRequest;
    s.leaveRoom = m_hooks.leaveToLobby;
    s.openHelp = m_hooks.openHelp;
    auto& p = w.profile;
    p.socialConnected = [this] { return m_login.fbConneted(); };
    p.pictureUrl = [this] { return m_login.getPictureUrl("", "normal"); };
    p.firstName = [this] { return m_login.firstName(); };
    p.tickets = [balance = wallet.balance] { return static_cast<std::int64_t>(balance ? balance() : 0); };
    p.coins = [this] { return m_economy ? m_economy->coins() : std::int64_t{0}; };
    p.level = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 1; };
    p.loadPicture = w.loadImage;
    p.openCoinStore = m_hooks.openCoinStore;
    p.openTicketStore = m_hooks.openTicketStore;
    auto& h = w.hostess;
    // The slot machine opens at its room's level (room 400 of the catalogue).
    h.level = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 1; };
    h.slotRoomLevel = [] {
        const content::RoomData* slots = roomlink::catalogueRoom(kWidgetsSlotMachineRoomId);
        return slots ? slots->level : std::numeric_limits<int>::max();
    };
    h.pandaTutorialShowing = [this] { return m_tutorial && m_tutorial->state().flags.isShowingPandaTutorial; };
    // No hostess in the tutorial or the lobby room: no auto mode there either.
    // The purchase panel's own reset takes the same rule after it
    // (BingoWorld::offerAutoMode offers nothing there, and the panel then
    // hides the box): this only hides the box as soon as the hostess is built.
    h.disableAutoMode = [] { round::AutoModeFeature::i().disable(); };
    h.openSlotMachine = m_hooks.openSlotMachine;
    h.openPuppiesHelp = m_hooks.openPuppiesHelp;
    // The panda room's help is its scripted first round, shown again.
    h.openPandaTutorial = [this] {
        if (m_roomTutorials) m_roomTutorials->open("TPanda");
    };
    h.adAvailable = m_hooks.adAvailable;
    h.showIncentiveAd = m_hooks.showIncentiveAd;
    h.tickets = [balance = wallet.balance] { return static_cast<long long>(balance ? balance() : 0); };
    h.contentRequest = contentRequest;
    h.openPowerUpStore = m_hooks.openPowerUpStore;
    h.payTable = []() -> rt::XmlDocumentPtr {
        const auto item = fw::Assets::getLibraryContent("paytables");
        return item ? item->xml() : nullptr;
    };
}

} // namespace bingo
