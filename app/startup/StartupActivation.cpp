// The client's activation over its neighbours and the start-up's own login,
// record and downloads: the analytics session, the room list's daily check,
// the room's handlers, the music and sounds, the message timer's fetch and
// the save that never loses a change.
#include "app/WiredNeighbours.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "app/startup/ActivationFeatures.h"
#include "app/startup/StartupModule.h"
#include "framework/sound/SfxMgr.h"
#include "service/Guest.h"

namespace bingo {

void StartupModule::createActivation(ActivationFeatures features, std::shared_ptr<LobbyChainNeighbours> fallback) {
    const auto n = std::make_shared<const WiredNeighbours<ActivationFeatures>>(std::move(features));
    ActivationSteps s;
    s.startAnalyticsSession = [n] {
        if (n->tracking) n->tracking->startSession();
    };
    s.endAnalyticsSession = [n] {
        if (n->tracking) n->tracking->endSession();
    };
    // A device guest on the way to a social account who has not connected
    // yet has nothing behind the overlay.
    s.upgradingGuestNotConnected = [] { return !svc::Guest::fbconnet() && svc::Guest::upSell(); };
    s.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };
    s.roomListCheckedToday = [n] { return !n->lobby || n->lobby->roomListCheckedToday(); };
    s.downloadRoomList = [this] {
        if (roomDLC && filesManager) roomDLC->checkUpdate(*filesManager);
    };
    s.attachRoomHandlers = [n] {
        if (n->room) n->room->attachHandlers();
    };
    s.detachRoomHandlers = [n] {
        if (n->room) n->room->detachHandlers();
    };
    // Back in the foreground: the lobby's or the room's music again, or silence.
    s.applyMusicSwitch = [this, n] {
        if (n->lobby) n->lobby->applyMusicSwitch(!save || save->musicEnabled());
    };
    s.stopMusicStream = [n] {
        if (n->lobby) n->lobby->stopMusicStream();
    };
    s.stopMusics = [] {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopMusics();
    };
    s.stopSounds = [] {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopSounds();
    };
    // The message timer: a social-network player's pending requests, fetched
    // in the background, rebuild the inbox; without the social features the
    // lobby chain's fallback takes them (a reported wiring fault).
    s.canFetchMessages = [this] { return login && login->fbConneted() && save && save->loadedData(); };
    s.fetchMessages = [this, n, fallback = std::move(fallback)] {
        if (n->social && n->social->refreshMessages()) return;
        svc::AppRequests* requests = login ? login->appRequests() : nullptr;
        if (!requests) return;
        requests->callAppRequestsBackGround(m_lifetime.guard([n, requests, fallback] {
            if (fallback) fallback->addMessages({{"data", requests->pending()}});
            if (n->social) n->social->listMessages();
        }));
    };
    // Closing the window or leaving the app never loses a change.
    s.forceSave = [this] {
        if (save && save->loadedData()) save->forceSave();
    };
    activation = std::make_unique<Activation>(m_loop, std::move(s));
    activation->createTimerUpdateMessages();
}

} // namespace bingo
