#pragma once
// Carries the player from the lobby into a bingo room: accepts the request,
// waits for the loaded save and the done basic tutorial, loads the room's
// batch behind the loading overlay, registers the in-room sounds, joins the
// live room and, in the join's callback, builds the play world and switches
// to the in-game screen. A failed join, a failed sound registration, the
// player's own abandon or the entry's time-out put the player back in the
// lobby. Every entry carries its own number: an answer meant for an entry
// that was abandoned reaches nothing, so no room is joined from the lobby.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo {

struct RoomEntrySteps {
    bool mobile = false;
    bool amazon = false;
    std::function<bool()> saveLoaded;
    std::function<bool()> basicTutorialDone;
    // The requested room after level segregation (a pro room for a player
    // who is no longer a newbie).
    std::function<int(int roomId)> segregate;
    // Drops the queued after-load callbacks and closes the queue.
    std::function<void()> closeAfterLoadQueue;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
    std::function<void()> contentPlacement; // "play_room", devices but Amazon
    std::function<int()> playerLevel;        // tracked with the room's load
    std::function<void(const std::string& msg)> showLoading;
    std::function<void(const std::string& msg)> setMsgLoading;
    std::function<void()> hideLoading;
    // The lobby's entry sequence, which starts the basic tutorial.
    std::function<void()> startBasicTutorial;
    std::function<void()> hideTopBar;
    // Starts the room's batch ("gameRoom"); per-file failures are retried
    // by the content loader and are not final.
    std::function<void(int roomId, std::function<void()> done, std::function<void(double)> progress)> loadBatch;
    std::function<bool()> batchRunning;
    // The puppies room waits for its pet cache (none: ready).
    std::function<bool()> petsReady;
    // False when a sound could not be registered (the reason is logged there).
    std::function<bool()> registerSounds;
    std::function<bool()> offlineServer; // the tutorial's substitute server answers
    std::function<void(int roomId, std::function<void()> joined, std::function<void(const std::string&)> failed)>
        connect;
    // Leaves a joined room again (an answer for an abandoned entry).
    std::function<void()> leaveRoom;
    // The live room's own id once joined (logged with the entered one).
    std::function<int()> liveRoomId;
    // The room is one of the game data's mystery rooms (none: no room is).
    std::function<bool(int roomId)> mysteryRoom;
    std::function<void()> createGameWorld; // the world and the in-game screen
    std::function<void()> roomTutorials;   // offered once the world is shown
    std::function<void()> applyBackground;  // "roomBg" made the background, then disposed
    std::function<void()> disposeBackground;
    std::function<void()> newPatternCheck;
    std::function<void()> switchToMainMenu;
    std::function<void(const std::string& line)> log;
    double timeoutMs = 90000;
};

class RoomEntry {
public:
    static constexpr int kTutorialRoom = 200;
    static constexpr double kSaveWaitMs = 3000;
    static constexpr double kPetWaitMs = 500;
    enum class Stage { Idle, WaitingForPlayer, Loading, Joining, InRoom };

    RoomEntry(rt::Loop& loop, RoomEntrySteps steps);
    ~RoomEntry();
    RoomEntry(const RoomEntry&) = delete;
    RoomEntry& operator=(const RoomEntry&) = delete;

    // Starts an entry; ignored while one is under way.
    void playRoom(int roomId, std::function<void()> enterRoomCallBack = {});
    // The player gives up waiting: back to the lobby; late answers are ignored.
    void abandon();
    // The play world was torn down by whoever ended the stay.
    void left();

    bool loadingGame() const { return m_loadingGame; }
    // The room being entered (or last entered) is a mystery room; cleared
    // by every request, even one that is ignored.
    bool isMysteryRoom() const { return m_isMysteryRoom; }
    int loadRoomId() const { return m_loadRoomId; }
    Stage stage() const { return m_stage; }
    std::uint64_t entryNumber() const { return m_entry; }
    std::int32_t bingosLost = 0;
    std::int32_t bingosWon = 0;

private:
    void onPreRoomDismissed(std::uint64_t entry);
    void onRoomDismissed(std::uint64_t entry);
    void onRoomProgress(std::uint64_t entry, double progress);
    void onRoomLoad(std::uint64_t entry);
    void onRoomConnect(std::uint64_t entry);
    void onRoomError(std::uint64_t entry, const std::string& why);
    void end();
    bool current(std::uint64_t entry) const { return entry == m_entry && m_loadingGame; }
    std::map<std::string, std::string> itemFields() const;
    void cancelTimers();
    static void run(const std::function<void()>& fn) {
        if (fn) fn();
    }

    rt::Loop& m_loop;
    RoomEntrySteps m_steps;
    bool m_loadingGame = false;
    bool m_isMysteryRoom = false;
    int m_loadRoomId = 0;
    std::uint64_t m_entry = 0;
    Stage m_stage = Stage::Idle;
    std::function<void()> m_enterRoomCallBack;
    rt::TimerId m_saveWait = 0;
    rt::TimerId m_timeout = 0;
    rt::TimerId m_petWait = 0;
    rt::Lifetime m_life;
};

} // namespace bingo
