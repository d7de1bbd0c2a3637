// The way out of a room: the world's round, its bought cards given back,
// the popups over it closed, the deferred queue opened again and the lobby
// switched to, with its team board made once it is on show.
#include "app/room/RoomExits.h"

#include "app/lobby/LobbyOnShow.h"
#include "runtime/core/Loop.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomLinkNeighbours.h"
#include "app/startup/StartupModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"

namespace bingo {

bool tutorialRoomLeft(RoomLink* link, tutorial::BasicTutorial* basic) {
    const bool inTutorialRoom =
        link && link->world() && link->room().roomId == tutorial::BasicTutorial::kTutorialRoom;
    return inTutorialRoom && basic && basic->roomLeft();
}

lobby::RoomExit RoomExits::roomExit() {
    lobby::RoomExit x;
    const std::unique_ptr<RoomLink>& link = m_link;
    x.hasWorld = [&link] { return link && link->world(); };
    x.roundStarted = [&link] { return link && link->world() && link->world()->gameStarted(); };
    // Cards bought for a round that has not started go back with their tickets.
    x.boughtPrice = [&link] {
        auto* world = link ? link->world() : nullptr;
        return world && !world->gameStarted() ? std::int64_t{world->options().paidPrice()} : std::int64_t{0};
    };
    x.refundTickets = [&link](std::int64_t) {
        if (auto* world = link ? link->world() : nullptr) world->options().refund();
    };
    x.roomId = [&link] { return link && link->world() ? link->room().roomId : 0; };
    // What was open over the room does not stay over the lobby. A room's
    // world closes its popups itself as it goes; this closes them on the way
    // out of a screen with no round behind it (the mega card's).
    x.closeAllPopups = [] { fw::UIManager::i()->removeAllPopupScreens(); };
    // Leaving settles the round: a restart owes nothing for it.
    x.clearPendingRefunds = [economy = m_economy] {
        if (ShellEconomy* e = economy.get()) e->clearRefunds();
    };
    // The world gives back the tickets of a round it did not play as it goes.
    x.destroyWorld = [&link, &tutorial = m_tutorial] {
        tutorialRoomLeft(link.get(), tutorial.tutorial.get());
        if (tutorial.roomTutorials) tutorial.roomTutorials->leftRoom();
        if (link) link->destroyGameToNull();
    };
    // Entering the room closed the deferred queue; the lobby's board and
    // popups go through it again.
    x.canAddCallbacks = [&startup = m_startup](bool open) {
        if (startup.postLoader) startup.postLoader->setCanAddCallbacks(open);
    };
    // Once the lobby has replaced the room it makes its team board: a lobby
    // that is the current screen does so at once, whatever led to it.
    x.switchToLobby = [](std::function<void()> completed) {
        if (Bingo* game = Main::game()) game->currentPage = "main_menu";
        switchToLobby(std::move(completed));
    };
    x.track = [root = m_root](const std::string& event, const std::map<std::string, std::string>& fields) {
        if (root) root->track(event, fields);
    };
    return x;
}

void RoomExits::leaveByTopBar(std::function<lobby::TopBar*()> bar) {
    m_loop.setTimeout(0, m_lifetime.guard([this, bar = std::move(bar)] {
        lobby::TopBar* topBar = bar ? bar() : nullptr;
        if (topBar && m_link && m_link->world()) topBar->onPause();
        else leaveNow();
    }));
}

void RoomExits::refundRoundCards() {
    round::BingoWorld* world = m_link ? m_link->world() : nullptr;
    ShellEconomy* economy = m_economy.get();
    if (!world || !economy) return;
    // Through the panel's own give-back, which forgets the purchase: the
    // leave that follows, or a reset, finds nothing more to pay.
    if (world->options().giveBack() <= 0) return;
    economy->refresh("Tickets");
}

void RoomExits::leaveToLobby() {
    m_loop.setTimeout(0, m_lifetime.guard([this] { leaveNow(); }));
}

void RoomExits::leaveNow() {
    RoomLink* link = m_link.get();
    if (tutorialRoomLeft(link, m_tutorial.tutorial.get())) link->destroyGameToNull();
    else if (link) link->destroyGame();
    // Entering the room held the lobby's deferred steps back: they run
    // again, and the lobby makes its team board once it is on show, as
    // after the top bar's way out.
    if (m_startup.postLoader) m_startup.postLoader->setCanAddCallbacks(true);
    switchToLobby();
}

} // namespace bingo
