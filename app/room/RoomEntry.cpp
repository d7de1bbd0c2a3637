/*
 * Takes one room entry at a time through the request, the save wait, the batch load and the join,
 * with the outside work supplied as callables that may be left empty. playRoom gives the entry a
 * number that the timer, batch and join callbacks carry back; a callback whose number is old, or
 * that arrives once m_loadingGame is cleared, does not advance the entry. The save and pet waits
 * poll by calling their own step again from a timer. Failure, time-out and abandon share one way
 * back to the main menu.
 */
#include "app/room/RoomEntry.h"

#include <cmath>

namespace bingo {

RoomEntry::RoomEntry(rt::Loop& loop, RoomEntrySteps steps) : m_loop(loop), m_steps(std::move(steps)) {}

RoomEntry::~RoomEntry() { cancelTimers(); }

// The handles are zeroed as well as cancelled because 0 means "not running" to the checks
// elsewhere, such as the one in onRoomDismissed that decides whether to start a time-out.
void RoomEntry::cancelTimers() {
    if (m_saveWait) m_loop.cancelTimer(m_saveWait);
    if (m_timeout) m_loop.cancelTimer(m_timeout);
    if (m_petWait) m_loop.cancelTimer(m_petWait);
    m_saveWait = m_timeout = m_petWait = 0;
}

std::map<std::string, std::string> RoomEntry::itemFields() const {
    return {{"item_id", std::to_string(m_loadRoomId)},
            {"level_cd", std::to_string(m_steps.playerLevel ? m_steps.playerLevel() : 0)}};
}

void RoomEntry::playRoom(int roomId, std::function<void()> enterRoomCallBack) {
    m_isMysteryRoom = false;
    if (m_loadingGame) return;
    m_loadingGame = true;
    const std::uint64_t entry = ++m_entry;
    bingosLost = bingosWon = 0;
    // Room 0 becomes room 1 before segregation, so segregate is never handed 0.
    if (roomId == 0) roomId = 1;
    m_loadRoomId = m_steps.segregate ? m_steps.segregate(roomId) : roomId;
    run(m_steps.closeAfterLoadQueue);
    m_enterRoomCallBack = std::move(enterRoomCallBack);
    if (m_steps.track) m_steps.track("APP_ITEMLOAD_START", itemFields());
    if (m_steps.mobile && !m_steps.amazon) run(m_steps.contentPlacement);
    // However long the batch keeps retrying, the entry ends by itself.
    m_timeout = m_loop.setTimeout(m_steps.timeoutMs, m_life.guard([this, entry] {
        // The timer has fired, so its handle is dropped first; otherwise end() would cancel a
        // spent timer.
        m_timeout = 0;
        onRoomError(entry, "the room took too long");
    }));
    onPreRoomDismissed(entry);
}

void RoomEntry::onPreRoomDismissed(std::uint64_t entry) {
    if (!current(entry)) return;
    m_stage = Stage::WaitingForPlayer;
    if (m_steps.showLoading) m_steps.showLoading("");
    if (m_saveWait) m_loop.cancelTimer(m_saveWait);
    m_saveWait = 0;
    // The tutorial room skips both checks below: the basic tutorial check would end the very entry
    // that leads to it.
    if (m_loadRoomId == kTutorialRoom) return onRoomDismissed(entry);
    const bool loaded = !m_steps.saveLoaded || m_steps.saveLoaded();
    if (!loaded) {
        // The save wait has no limit of its own: the entry's time-out is
        // counted from the batch on.
        if (m_timeout) m_loop.cancelTimer(m_timeout);
        m_timeout = 0;
        m_saveWait = m_loop.setTimeout(kSaveWaitMs, m_life.guard([this, entry] {
            m_saveWait = 0;
            onPreRoomDismissed(entry);
        }));
        return;
    }
    if (m_steps.basicTutorialDone && !m_steps.basicTutorialDone()) {
        run(m_steps.startBasicTutorial);
        end();
        run(m_steps.hideLoading);
        return;
    }
    onRoomDismissed(entry);
}

void RoomEntry::onRoomDismissed(std::uint64_t entry) {
    m_stage = Stage::Loading;
    m_isMysteryRoom = m_steps.mysteryRoom && m_steps.mysteryRoom(m_loadRoomId);
    // Still running from playRoom unless the save wait cancelled it. An entry that waited for the
    // save therefore gets the full timeoutMs from here, while the others keep their first
    // deadline.
    if (!m_timeout)
        m_timeout = m_loop.setTimeout(m_steps.timeoutMs, m_life.guard([this, entry] {
            m_timeout = 0;
            onRoomError(entry, "the room took too long");
        }));
    run(m_steps.hideTopBar);
    if (!m_steps.loadBatch) return onRoomLoad(entry);
    m_steps.loadBatch(
        m_loadRoomId, m_life.guard([this, entry] { onRoomLoad(entry); }),
        m_life.guard([this, entry](double progress) { onRoomProgress(entry, progress); }));
}

void RoomEntry::onRoomProgress(std::uint64_t entry, double progress) {
    if (!current(entry) || m_stage != Stage::Loading) return;
    if (m_steps.batchRunning && !m_steps.batchRunning()) return;
    // Rounded down, so 0.456 shows "Loading 45%" and 100% appears only when progress reaches 1.
    if (m_steps.setMsgLoading)
        m_steps.setMsgLoading("Loading " + std::to_string(static_cast<int>(std::floor(progress * 100))) + "%");
}

void RoomEntry::onRoomLoad(std::uint64_t entry) {
    if (!current(entry)) {
        if (m_steps.log) m_steps.log("room batch of an abandoned entry: ignored");
        return;
    }
    if (m_steps.track) m_steps.track("APP_ITEMLOAD_END", itemFields());
    if (m_steps.setMsgLoading) m_steps.setMsgLoading("Connecting Room");
    // While the pets are not ready the stage stays Loading and this method runs again every
    // kPetWaitMs. The entry's time-out is still counting, which bounds the wait.
    if (m_steps.petsReady && !m_steps.petsReady()) {
        m_petWait = m_loop.setTimeout(kPetWaitMs, m_life.guard([this, entry] {
            m_petWait = 0;
            onRoomLoad(entry);
        }));
        return;
    }
    if (m_steps.registerSounds && !m_steps.registerSounds()) return onRoomError(entry, "the in-room sounds");
    if (m_steps.log) m_steps.log("onRoomLoad -> Room connect");
    // Set before connect is called: a join answered synchronously sets InRoom, which a later
    // assignment would overwrite.
    m_stage = Stage::Joining;
    if ((m_steps.offlineServer && m_steps.offlineServer()) || !m_steps.connect) return onRoomConnect(entry);
    m_steps.connect(m_loadRoomId, m_life.guard([this, entry] { onRoomConnect(entry); }),
                    m_life.guard([this, entry](const std::string& why) { onRoomError(entry, why); }));
}

void RoomEntry::onRoomConnect(std::uint64_t entry) {
    if (!current(entry)) {
        // Joined after the player gave up: leave again, stay in the lobby.
        if (m_steps.log) m_steps.log("room joined for an abandoned entry: left again");
        run(m_steps.leaveRoom);
        return;
    }
    // A time-out left running could fire during a later entry and zero that entry's m_timeout
    // handle.
    cancelTimers();
    if (m_steps.setMsgLoading) m_steps.setMsgLoading("Entering Room");
    run(m_steps.createGameWorld);
    run(m_steps.roomTutorials);
    if (m_steps.log)
        m_steps.log("ON ROOM CONNECT: " + std::to_string(m_steps.liveRoomId ? m_steps.liveRoomId() : m_loadRoomId) +
                    "," + std::to_string(m_loadRoomId));
    run(m_steps.applyBackground);
    run(m_steps.hideTopBar);
    // Moved out first, so the member is already empty while the callback runs.
    auto callback = std::move(m_enterRoomCallBack);
    m_enterRoomCallBack = nullptr;
    if (callback) callback();
    run(m_steps.newPatternCheck);
    m_stage = Stage::InRoom;
    m_loadingGame = false;
    run(m_steps.hideLoading);
}

// end() clears m_loadingGame, so a second failure of the same entry stops at the first check and
// the player is sent back once.
void RoomEntry::onRoomError(std::uint64_t entry, const std::string& why) {
    if (!current(entry)) return;
    if (m_steps.log) m_steps.log("room entry failed: " + why);
    run(m_steps.disposeBackground);
    end();
    run(m_steps.hideLoading);
    m_enterRoomCallBack = nullptr;
    run(m_steps.switchToMainMenu);
}

void RoomEntry::abandon() {
    if (!m_loadingGame) return;
    onRoomError(m_entry, "abandoned by the player");
}

void RoomEntry::end() {
    cancelTimers();
    m_loadingGame = false;
    m_stage = Stage::Idle;
}

void RoomEntry::left() {
    // Any other stage belongs to an entry under way or to none, and is left alone.
    if (m_stage == Stage::InRoom) m_stage = Stage::Idle;
}

} // namespace bingo
