// The steps the shell hands the activation handlers: the client going to
// the background and coming back, and what it refreshes on its return.
#include "app/StartupShell.h"
#include "social/screens/Inbox.h"
#include "app/lobby/LobbyModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/Main.h"

#include "framework/time/TimeStamp.h"
#include "service/Guest.h"

namespace bingo {

ActivationSteps StartupShell::activationSteps() {
    ActivationSteps s;
    s.startAnalyticsSession = [this] {
        if (m_trackingModule->analytics) m_trackingModule->analytics->startSession();
    };
    s.endAnalyticsSession = [this] {
        if (m_trackingModule->analytics) m_trackingModule->analytics->endSession();
    };
    // A device guest on the way to a social account who has not connected
    // yet has nothing behind the overlay.
    s.upgradingGuestNotConnected = [] { return !svc::Guest::fbconnet() && svc::Guest::upSell(); };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    // The room list is downloaded again when the last check was not today.
    s.roomListCheckedToday = [this] {
        const content::Rooms* rooms = m_lobbyModule->lobby.rooms ? m_lobbyModule->lobby.rooms() : nullptr;
        return !rooms || fw::TimeStamp::isInToday(rooms->checkUpdate());
    };
    s.downloadRoomList = [this] { m_startupModule->roomDLC->checkUpdate(*m_startupModule->filesManager); };
    s.attachRoomHandlers = [this] {
        if (m_roomModule->roomLink) m_roomModule->roomLink->room().onAddMessageHandler();
    };
    s.detachRoomHandlers = [this] {
        if (m_roomModule->roomLink) m_roomModule->roomLink->room().onRemoveMessageHandler();
    };
    // Back in the foreground: the lobby's or the room's music again, or silence.
    s.applyMusicSwitch = [this] {
        if (m_lobbyModule->music) m_lobbyModule->music->setMusicEnabled(!m_startupModule->save || m_startupModule->save->musicEnabled());
    };
    s.stopMusicStream = [this] {
        if (m_lobbyModule->music) m_lobbyModule->music->stopMusic();
    };
    s.stopMusics = [] {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopMusics();
    };
    s.stopSounds = [] {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopSounds();
    };
    // The message timer: a social-network player's pending requests, fetched
    // in the background, rebuild the inbox.
    s.canFetchMessages = [this] { return m_startupModule->login->fbConneted() && m_startupModule->save && m_startupModule->save->loadedData(); };
    s.fetchMessages = [this] {
        // The rebuilt inbox redraws the top bar's message badge (through the
        // social layer's messages hook); an open message centre lists what
        // came in (not while it collects).
        auto listed = [] {
            if (auto inbox = social::Inbox::current(); inbox && !inbox->closed() && !inbox->collecting())
                inbox->updateFriendsMessages();
        };
        if (m_socialModule->social) return m_socialModule->social->refreshMessages(listed);
        svc::AppRequests* requests = m_startupModule->login->appRequests();
        if (!requests) return;
        requests->callAppRequestsBackGround(m_lifetime.guard([this, requests, listed] {
            m_lobbyModule->chainNeighbours->addMessages({{"data", requests->pending()}});
            listed();
        }));
    };
    // Closing the window or leaving the app never loses a change.
    s.forceSave = [this] {
        if (m_startupModule->save && m_startupModule->save->loadedData()) m_startupModule->save->forceSave();
    };
    return s;
}

} // namespace bingo
