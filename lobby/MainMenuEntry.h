#pragma once
// The information panel of the centre door: whether the room is open to
// the player, how far the room's collection has come (counted by room
// kind), the days left of a limited room, the maximum payout, and the play
// and info buttons. Play routes by room id (play()).
#include "runtime/core/Wiring.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/RoomData.h"
#include "framework/controls/Countdown.h"
#include "framework/display/Component.h"
#include "framework/ui/Button.h"
#include "lobby/FriendsStrip.h"
#include "lobby/LobbyServices.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"

namespace lobby {

// The collection progress of a room: done of total.
struct Progress {
    std::int64_t done = 0;
    std::int64_t total = 0;
};

enum class RoomKind { Ordinary, Caterpillar, Pets, Pattern };
// The kind of a room by the ids of the special kinds.
RoomKind roomKind(std::int32_t roomId, std::int32_t caterpillarRoomId, std::int32_t puppyRoomId,
                  std::int32_t patternRoomId);

// Counted by kind: caterpillar items count once they reach their completed
// value; pets are four consecutive items, all owned; the pattern room counts
// each item's copies up to 5; any other room counts the items owned.
Progress collectionProgress(RoomKind kind, const std::vector<CollectionItem>& items,
                            const std::function<std::int64_t(const std::string&)>& count);
// The frame of the progress bar: the rounded percentage, 0 for no items.
int progressFrame(const Progress& p);
// Twice the tickets of the first four rank rewards.
std::int64_t maxPayout(const content::RoomData& room);

// What the play button does for a room.
enum class PlayRoute { MegaCard, SlotMachine, Tournament, QuestLimit, Room };
PlayRoute playRoute(std::int32_t roomId, std::int32_t surpriseRoomId, bool questCompleted);

struct EntryServices {
    const PlayerCounters* counters = nullptr;
    const CollectionCounts* collections = nullptr;  // none: no items yet
    RoomEntry* entry = nullptr;
    LobbyOpeners openers;
    // The ids of the special kinds (-1 when there is none).
    std::int32_t caterpillarRoomId = -1, puppyRoomId = -1, patternRoomId = -1;
    // Days until a limited room closes (the catalogue's rule).
    std::function<int(std::int32_t roomId)> daysLeft;
    std::function<void()> hideButtonSetting;  // the top bar, before a room
    // Before the mega card's screen: the top bar's room-kind buttons and its button bar.
    std::function<void()> hideBarButtons;
    std::function<void(std::int32_t roomId, bool special, std::function<void()> closed)> openInfo;
    // The locale text of an id (the id itself when missing).
    std::function<std::string(const std::string& id)> text;
    // The clock of the rescue countdown (ms since 1970); none: the loop's.
    fw::Countdown::Clock clock;  // optional: the loop's clock when absent
    // The friends strip (web builds): the friends once their game records
    // are loaded (none before); while not, a connected player waits for the
    // first of the two friends notifications, which awaitFriends reports once.
    bool mobile = false;
    std::function<std::optional<std::vector<LobbyFriend>>()> friends;
    std::function<bool()> socialConnected;
    std::function<void(std::function<void()> loaded)> awaitFriends;
    std::function<std::int32_t()> maxLevel;  // the highest level (none: no upper end)
    std::function<void(const std::string& userId)> profileOf;
    // A room of the ordinary table, else of the special one (the lobby's).
    std::function<const content::RoomData*(std::int32_t roomId)> findRoom;
    // The tournament door (room 101): the room's background picture loads
    // behind the loading overlay before the tournament menu opens; `loaded`
    // runs once, with the picture or, when it failed, null. None: the menu
    // opens at once.
    std::function<void(std::function<void(std::shared_ptr<rt::BitmapData>)> loaded)> loadTournamentBackground;
    std::function<void()> showLoading, hideLoading;
    std::function<void(std::shared_ptr<rt::BitmapData>)> changeBackGround;
};

// The two characters of a countdown digit pair: padded to two with "0",
// only the first two of a longer number.
std::pair<std::string, std::string> digitPair(std::int64_t value);

class MainMenuEntry : public fw::Component {
public:
    const char* className() const override { return "MainMenuEntry"; }
    // The room table by the list shown; a room missing there leaves the panel as it is.
    void updateInfo(const content::RoomData& room, std::int32_t comparisonRoomId = 0, bool special = false);
    // The play button's step: only on an unlocked door.
    void play();
    void onInfo();
    void infoPopupClosed() { m_infoOpen = false; }
    // Writes the digit pairs of the rescue countdown the view has.
    void onCountdownTick(const fw::Countdown::Remaining& left);
    const fw::Countdown* countdown() const { return m_countdown.get(); }
    const FriendsStrip* friendsStrip() const { return m_friends.get(); }
    FriendsStrip* friendsStrip() { return m_friends.get(); }
    bool unlocked() const;
    std::int32_t roomId() const { return m_roomId; }
    const std::shared_ptr<fw::Button>& playButton() const { return m_playBtn; }
    const std::shared_ptr<fw::Button>& infoButton() const { return m_infoBtn; }
    const std::shared_ptr<fw::Button>& rescueCollectionButton() const { return m_rescueCollectionBtn; }
    const std::shared_ptr<fw::Button>& rescueStoryButton() const { return m_rescueStoryBtn; }
    void destroy() override;

protected:
    MainMenuEntry(std::shared_ptr<rt::MovieClip> clip, EntryServices services);
    void init() override;

private:
    std::string text(const std::string& id) const;
    rt::DisplayObjectContainer* info() const;
    void clearButtons();
    void fillFriends(int fill);
    void startCountdown(const content::RoomData& room, rt::DisplayObjectContainer* in);
    void openTournament();

    std::shared_ptr<rt::MovieClip> m_clip;
    EntryServices m_services;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_services.openers.missingSlots("lobby doors"); });
    std::int32_t m_roomId = 0;
    std::int32_t m_comparisonId = 0;
    bool m_special = false;
    bool m_infoOpen = false;
    std::shared_ptr<fw::Button> m_playBtn, m_infoBtn, m_rescueCollectionBtn, m_rescueStoryBtn;
    std::unique_ptr<fw::Countdown> m_countdown;
    std::weak_ptr<rt::DisplayObjectContainer> m_countdownView;
    std::int32_t m_level = 0;
    std::unique_ptr<FriendsStrip> m_friends;
    int m_fill = 0;  // counts the fills, so a late notification of an older one does nothing
    bool m_friendsFilled = false;
    bool m_tournamentLoading = false;
};

} // namespace lobby
