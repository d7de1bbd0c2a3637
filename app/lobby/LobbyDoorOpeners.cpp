// The lobby's openers, which its doors and its top bar share: each opens
// its feature through the lobby's neighbours while the run lives.
#include "app/lobby/LobbyRun.h"

#include "app/startup/PostLoader.h"
#include "rooms/megacard/MegaCardNew.h"
#include "rooms/tournament/Tournament.h"

namespace bingo::lobbyrun {

// The openers the doors and the top bar share, over the lobby's neighbours.
// An owner made with the player's record opens nothing before it (one line
// says so where a player may meet it).
lobby::LobbyOpeners doorOpeners(const std::weak_ptr<LobbyRun>& weak) {
    // The closures hold the run weakly, so a button that keeps its opener doesn't keep the run
    // alive. Each one looks its owner up when pressed, not here, so an owner made after this set
    // is built is still found.
    lobby::LobbyOpeners o;
    o.store = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        // Null until the store's owner is made; a press before that does nothing and logs nothing.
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
        // Wrapped anew through the weak run because it may be called long after the press, when
        // the deferred loading ends; the run may be gone by then.
        const auto open = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
            // False asks for the counting-down form, not the one ready to spin.
            if (auto* bonus = n.bonus.get()) bonus->showDailySpinner(false);
            else fw::Dev::log("daily spinner: the player save has not loaded yet; nothing opens");
        });
        // With no post loader, or one already done, the spinner opens within the press; only a
        // loader still at work gets the callback.
        if (auto* post = PostLoader::instance(); post && !post->isDone())
            post->addDoneCallback(open, "dailySpinner", "main", true);
        else
            open();
    };
    o.tournamentMenu = onNeighbours(weak, [](LobbyFeatureNeighbours& n) {
        // The room's test comes before the owner's, so a refused room ends here and the "not
        // loaded" line is kept for an open room whose owner is missing.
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
    // The room id has to reach the call, so this opener locks the run itself; `held` then keeps
    // the run alive until the profile call returns.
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
        if (n.help) n.help->openHelp();
    });
    o.rescueStory = [weak](std::int32_t roomId) {
        if (auto held = weak.lock(); held && held->features.root) held->features.root->openRescueStory(roomId);
    };
    o.rescueCollection = [weak](std::int32_t roomId) {
        auto held = weak.lock();
        // A run that is gone also gives a null store, and the next line tests `held` before it
        // reads the rooms through it.
        auto* store = held ? held->features.store.get() : nullptr;
        if (!held || !held->rooms || !store) return;
        // The ordinary rooms are searched first, then the special ones. An id found only in the
        // second table misses once, opens from there and returns, so the log line is reached only
        // when both miss.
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
        // Without a run or a surprise owner the answer is false: the quest counts as not yet
        // completed.
        return surprise && surprise->questAlreadyCompleted();
    };
    // Unlike the openers, this is a value read once, while the set is built: a later change of
    // surprise room shows only in a newly built set. Without a run or root the field keeps its
    // default.
    if (auto held = weak.lock(); held && held->features.root) o.surpriseRoomId = held->features.root->surpriseRoomId();
    return o;
}

} // namespace bingo::lobbyrun
