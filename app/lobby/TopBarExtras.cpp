// The top bar's services beyond its counters and openers, over its typed
// neighbours: the slot button's player test, the store and popup tests of
// its group operations, the web guest, the lobby's team board, the offer
// button (the starter pack or the promotion pack), the message badge, the
// sound switches, the room buttons and the prize wheel's ad. The clocks,
// the locale, the player's attributes and the device's notifications are
// the framework's own.
#include "app/WiredNeighbours.h"
#include "app/lobby/TopBarNeighbours.h"
#include "framework/locale/Locale.h"
#include "framework/dev/SaveAccess.h"
#include "framework/time/TimeStamp.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "runtime/core/EpochClock.h"

namespace bingo {

namespace {

// The neighbours the services share, with their check, while one of them lives.
using TopBarSet = WiredNeighbours<TopBarNeighbours>;
using TopBarShared = std::shared_ptr<const TopBarSet>;

// Each hook copies the shared pointer, so the neighbour set lives until the last hook is gone. The
// set is const: a neighbour left out stays null, and its hooks then answer 0, false or an empty
// string.
void fillBarRooms(lobby::TopBarRooms& r, const TopBarShared& n) {
    // The id test comes first, so 0, which stands for no room, never reaches the catalogue.
    // Without the lobby's side no room counts as enabled.
    const auto enabled = [n](std::int32_t id) { return id > 0 && n->root && n->root->roomEnabled(id); };
    r.library = [] { return std::string("leaderBoard"); };
    r.seasonalRoom = [n] { return n->startup ? n->startup->seasonalRoom() : 0; };
    r.currentSeasonal = [n] { return n->startup ? n->startup->currentSeasonal() : 0; };
    // An id from the switches counts only while the catalogue has that room enabled: 12 gives 12
    // when enabled and 0 when not. The two seasonal ids above are passed on unchecked.
    r.secondSeasonal = [n, enabled] {
        const std::int32_t id = n->startup ? n->startup->secondSeasonalId() : 0;
        return enabled(id) ? id : 0;
    };
    r.newSpecialRoom = [n, enabled] {
        const std::int32_t id = n->startup ? n->startup->specialNewRoomId() : 0;
        return enabled(id) ? id : 0;
    };
    r.standAlone = [n](std::int32_t id) { return n->root && n->root->standAlone(id); };
    r.downloaded = [n](std::int32_t id) { return n->startup && n->startup->downloaded(id); };
    r.daysLeft = [n](std::int32_t id) { return n->root ? n->root->daysLeft(id) : 0; };
    r.roomName = [n](std::int32_t id) { return n->root ? n->root->roomName(id) : std::string(); };
    // Without a locale, or when the locale has no string for the id, the id itself is shown.
    r.text = [](const std::string& id) { return fw::Locale::i() ? fw::Locale::i()->getString(id).value_or(id) : id; };
    r.tabNew = [n](const std::string& key) { return n->root && n->root->tabNew(key); };
    r.showRooms = [n](const std::string& which) {
        if (n->root) n->root->showRooms(which);
    };
    r.playRoom = [n](std::int32_t id) { return n->root && n->root->playRoom(id); };
    r.sessionConnected = [n] { return n->economy && n->economy->sessionConnected(); };
    r.connectionTime = [] { return fw::TimeStamp::currentTime(); };
    r.deviceNowMs = [] { return static_cast<double>(rt::EpochClock::nowMs()); };
    // Without a current save this gives a JSON null, so a caller must test the value before
    // converting it.
    r.attribute = [](const std::string& key) {
        fw::SaveAccess* save = fw::SaveAccess::current();
        return save ? save->attribute(key) : nlohmann::json();
    };
    // Without a current save the value is dropped, and a later read will not find it.
    r.setAttribute = [](const std::string& key, const nlohmann::json& value) {
        if (fw::SaveAccess* save = fw::SaveAccess::current()) save->setAttribute(key, value);
    };
    r.sendNotification = [](double atMs, const std::string& text, const std::string&) {
        Platform::sendNotification(atMs, text);
    };
}

void fillBarAd(lobby::TopBarAd& ad, const TopBarShared& n) {
    ad.available = [n] { return n->bonus && n->bonus->adAvailable(); };
    ad.playing = [n] { return n->room && n->room->playing(); };
    ad.show = [n] {
        if (n->root) n->root->showIncentiveAd();
    };
    // Two neighbours take part: the bonuses name the wheel's room and the lobby's side works out
    // its time. If either is missing the answer is 0, which can't be told from a real zero.
    ad.sinceStart = [n]() -> std::int64_t {
        return n->root && n->bonus ? n->root->sinceStart(n->bonus->collectibleRoom()) : 0;
    };
    ad.timeLeft = [n]() -> std::int64_t {
        return n->root && n->bonus ? n->root->timeLeft(n->bonus->collectibleRoom()) : 0;
    };
}

void fillBarOffer(lobby::TopBarOffer& offer, const TopBarShared& n) {
    // The offer: the offers' current pack, asked afresh each time.
    const auto current = [n] { return n->store ? n->store->currentOffer() : std::nullopt; };
    // Having a pack is the whole test, so the button exists and is shown under the same condition.
    offer.exists = [current] { return current().has_value(); };
    offer.shown = [current] { return current().has_value(); };
    offer.label = [current] {
        const auto o = current();
        return o ? o->label : std::string();
    };
    // A countdown that has reached 0.0 still counts as timed; only a pack without one is untimed.
    // The time left reads 0.0 in both cases, so this is the hook that tells them apart.
    offer.timed = [current] {
        const auto o = current();
        return o && o->secondsLeft.has_value();
    };
    offer.timeLeft = [current] {
        const auto o = current();
        return o && o->secondsLeft ? *o->secondsLeft : 0.0;
    };
    offer.picture = [current] {
        const auto o = current();
        return o ? o->picture : std::string();
    };
    // The local copy keeps the pack's function alive while it runs, even if opening it changes the
    // store's current offer.
    offer.open = [current] {
        if (const auto o = current(); o && o->open) o->open();
    };
}

} // namespace

// The neighbours are moved into the shared set first, so everything below must go through n and
// not the parameter.
void fillTopBarExtras(lobby::TopBarServices& s, TopBarNeighbours neighbours) {
    const TopBarShared n = std::make_shared<const TopBarSet>(std::move(neighbours));
    s.webGuest = [n] { return n->startup && n->startup->webGuest(); };
    s.storeOpen = [n] { return n->store && n->store->storeOpen(); };
    // This defaults to true: without the lobby's side, no popup is taken to be open.
    s.noPopupOpen = [n] { return !n->root || n->root->noPopupOpen(); };
    s.hintsAllowed = [n] { return !n->tutorial || n->tutorial->hintsAllowed(); };
    s.slotMachineAllowed = [n] {
        return n->bonus && n->startup && n->bonus->slotMachineAllowed(n->startup->userId());
    };
    s.teamBoardVisible = [n](bool visible) {
        if (n->root) n->root->teamBoardVisible(visible);
    };
    fillBarOffer(s.offer, n);
    // Unlike the hooks, this runs once, during the fill.
    if (n->store) {
        // The bar is told through the root's services, which find it afresh.
        n->store->attachOfferButton([n] { if (n->root) n->root->showOfferButton(); },
                                    [n] { if (n->root) n->root->hideOfferButton(); });
    }
    // No value means the count isn't known yet, which differs from an inbox with 0 entries. The
    // record is checked before the inbox is asked.
    s.inboxCount = [n]() -> std::optional<int> {
        if (!n->startup || !n->startup->recordLoaded() || !n->social) return std::nullopt;
        return n->social->inboxCount();
    };
    s.socialConnected = [n] { return n->startup && n->startup->socialConnected(); };
    s.setSound = [n](bool on) {
        if (n->root) n->root->setSound(on);
    };
    s.setMusic = [n](bool on) {
        if (n->root) n->root->setMusic(on);
    };
    s.soundOn = [n] { return !n->startup || n->startup->soundOn(); };
    s.musicOn = [n] { return !n->startup || n->startup->musicOn(); };
    s.standaloneWeb = [n] { return n->startup && n->startup->standaloneWeb(); };
    // Without a start-up the loader counts as done, so a caller testing this first doesn't wait on
    // the hook below, which would drop its callback.
    s.postLoaderDone = [n] { return !n->startup || n->startup->postLoaderDone(); };
    s.whenPostLoaded = [n](std::function<void()> done) {
        if (n->startup) n->startup->whenPostLoaded(std::move(done));
    };
    fillBarRooms(s.rooms, n);
    fillBarAd(s.ad, n);
}

} // namespace bingo
