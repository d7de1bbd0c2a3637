// The basic tutorial's hooks over its typed neighbours: tracking, the
// shell's screens, the rooms it plays, the wallet, the room content and the
// collections, for the host's kind the hooks were handed with.
#include "app/WiredNeighbours.h"
#include "app/room/RoomLink.h"
#include "app/tutorial/TutorialNeighbours.h"
#include "framework/dev/Dev.h"
#include "tutorial/TutorialHooks.h"

namespace bingo {

namespace {

// The neighbours the hooks share, with their check, while one of them lives.
using TutorialSet = WiredNeighbours<TutorialNeighbours>;
using TutorialShared = std::shared_ptr<const TutorialSet>;

void fillTutorialShell(tutorial::TutorialHooks& h, const TutorialShared& n) {
    h.track = [n](const std::string& event, const nlohmann::json& fields) {
        if (n->root) n->root->track(event, fields);
    };
    h.userId = [n] { return n->root ? n->root->userId() : std::string(); };
    h.pixel = [n](const std::string& type) {
        if (n->tracking) n->tracking->pixel(type);
    };
    h.signup = [n](const std::string& value) {
        if (n->root) n->root->signup(value);
    };
    h.showLoading = [n](const std::string& message) {
        if (n->root) n->root->showLoading(message);
    };
    h.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };
    h.text = [n](const std::string& id) { return n->root ? n->root->text(id) : id; };
    h.assetFail = [n](const std::string& text, int ms) {
        if (n->root) n->root->assetFail(text, ms);
    };
    h.pauseToLobby = [n] {
        if (n->root) n->root->pauseToLobby();
    };
    h.closeAllPopups = [n] {
        if (n->root) n->root->closeAllPopups();
    };
    h.popupOpen = [n] { return n->root && n->root->popupOpen(); };
    h.lobbyCurrent = [n] { return n->root && n->root->lobbyCurrent(); };
    h.lobbyAnimations = [n] {
        if (n->root) n->root->lobbyAnimations();
    };
    h.hideSettingsButton = [n] {
        if (n->root) n->root->hideSettingsButton();
    };
    h.refreshTickets = [n] {
        if (n->root) n->root->refreshTopBar("Tickets");
    };
    h.firstTimeSpin = [n] {
        if (n->bonus) n->bonus->firstTimeSpin();
        // A tutorial that ends in the lobby (skipped there) leaves the player
        // on a lobby already built: its first free spin is offered now, once
        // the tutorial's flags are down. One that goes on into a room is
        // offered it by the lobby built on the way back.
        if (n->root) n->root->nextFrame([n] {
            if (n->root->lobbyCurrent() && !(n->room && n->room->loadingGame())) n->root->offerFirstDailySpin();
        });
    };
    h.openDailyTickets = [n] { return n->bonus ? n->bonus->openDailyTickets() : nullptr; };
    h.dailyTicketsByPlay = [n] { return n->bonus ? n->bonus->dailyTicketsByPlay() : 0; };
    h.enableSwipeAtSummaryEnd = [n] {
        if (n->root) n->root->enableSwipeAtSummaryEnd();
    };
}

void fillTutorialRooms(tutorial::TutorialHooks& h, const TutorialShared& n) {
    // The tutorial's rooms tell the friends too, once their play screen is built.
    const auto told = [n](int roomId, std::function<void()> connected) {
        return [n, roomId, connected = std::move(connected)] {
            if (n->social) n->social->playRoom(roomId);
            if (connected) connected();
        };
    };
    h.playFakeRoom = [n, told](int roomId, std::function<void()> connected) {
        if (n->room) n->room->playFakeRoom(roomId, told(roomId, std::move(connected)));
    };
    h.playRoom = [n, told](int roomId, std::function<void()> connected) {
        if (n->room) n->room->playRoom(roomId, told(roomId, std::move(connected)));
    };
    h.world = [n]() -> round::BingoWorld* { return n->room ? n->room->world() : nullptr; };
    h.destroyGame = [n] {
        if (n->room) n->room->destroyGame();
        if (n->root) n->root->closeAllPopups();
    };
    h.destroyGameToNull = [n] {
        if (n->room) n->room->destroyGameToNull();
        if (n->root) n->root->closeAllPopups();
    };
    if (h.phone) h.listenSwipe = &RoomLink::listenSwipe;
    h.switchToLobby = [n](std::function<void()> shown) {
        if (n->room) n->room->backToLobby(std::move(shown));
        else if (n->root) n->root->switchToLobby();
    };
}

void fillTutorialWallet(tutorial::TutorialHooks& h, const TutorialShared& n) {
    h.addTickets = [n](int tickets) {
        if (!n->economy || !n->economy->addTickets(tickets))
            return fw::Dev::log("tutorial: no wallet yet; tickets not added");
        if (n->root) n->root->refreshTopBar("Tickets");
    };
    h.changeCoins = [n](std::int64_t change, const std::string& reason) {
        if (n->economy) n->economy->changeCoins(change, reason);
    };
    h.coins = [n]() -> std::int64_t { return n->economy ? n->economy->coins() : 0; };
    h.addPowerUp = [n](const std::string& kind, int count) {
        if (!n->economy || count <= 0 || !n->economy->addPowerUp(kind, count))
            return fw::Dev::log("tutorial: no power-up stock yet; " + kind + " not added");
        if (n->root) n->root->refreshTopBar("PowerUps");
    };
    h.resolveContent = [n](const std::string& path) { return n->content ? n->content->resolveContent(path) : path; };
    // The after-tutorial pack: its kinds are the service's draw, and the
    // tutorial room's item comes with it as the service gave and named it
    // (so the tutorial's own item hook stays empty).
    h.addPowerUpPack = [n](int count) {
        if (n->economy)
            n->economy->addPowerUpPack(
                count, [n] { if (n->root) n->root->refreshTopBar("PowerUps"); },
                [n](const std::string& item) { if (n->collections) n->collections->addItem(item); });
    };
    h.afterTutorialCoins = [n] { return n->root ? n->root->afterTutorialCoins() : 0; };
    h.afterTutorialTickets = [n] { return n->root ? n->root->afterTutorialTickets() : 0; };
    h.afterTutorialPowerUps = [n] { return n->root ? n->root->afterTutorialPowerUps() : 0; };
}

} // namespace

tutorial::TutorialHooks tutorialHooksOf(TutorialNeighbours neighbours, tutorial::TutorialHooks h) {
    const TutorialShared n = std::make_shared<const TutorialSet>(std::move(neighbours));
    fillTutorialShell(h, n);
    fillTutorialRooms(h, n);
    fillTutorialWallet(h, n);
    return h;
}

} // namespace bingo
