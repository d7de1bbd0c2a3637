#pragma once
// The lobby screen: the "world" clip of the "world" library with the
// carousel of seven doors, its centre panel and the two arrows. It builds
// in six stages one frame apart, reporting each to the start-up progress;
// the first lobby of a run takes the display over from the loading screen
// in its last stage.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/RoomData.h"
#include "platform/ScreenObject.h"
#include "framework/screens/BingoUIScreen.h"
#include "lobby/DoorCarousel.h"
#include "lobby/LobbyNeighbours.h"
#include "lobby/MainButton.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/tween/Tweener.h"

namespace lobby {

// What the lobby is given by the shell and the catalogue.
struct LobbySetup {
    // The shell.
    std::function<void(std::optional<std::string> message)> printNextPercentage;
    std::function<bool()> preloaderExists;
    std::function<void()> preloaderStartup;
    std::function<void()> removeDoneCallbacks;  // the deferred loader's queue
    std::function<void()> startPostLoader;
    std::function<void()> removeStorePopups;
    std::function<void()> showTopBar;  // rebuilds the top bar for the lobby
    std::function<void()> playMenuMusic;
    // Each opening of the lobby prepares the surprise room's quest of the day.
    std::function<void()> prepareQuest;
    // The lobby has drawn a frame of its own (every build of it): what waits
    // for the lobby on show starts here.
    std::function<void()> firstFrameDrawn;
    bool device = false;  // a device build: swipes move the carousel
    // The picture behind the screens (web builds show "wide_bg" there).
    std::function<void(std::shared_ptr<rt::BitmapData>)> changeBackGround;
    // The catalogue.
    std::function<std::vector<DoorEntry>()> regularDoors, specialDoors;
    std::function<const std::map<std::int32_t, content::RoomData>&()> regularRooms, specialRooms;
    // A room of the catalogue with no door of its own (a newbie room's pro
    // copy, which its newbie room's door leads into, and the tutorial's
    // room, which the tutorial alone enters): the web's carousel,
    // made of the catalogue, leaves it out as the device door lists do.
    std::function<bool(std::int32_t roomId)> doorless;
    std::function<std::int32_t()> newestSpecialId;
    // The room's "isNew" in the rooms document.
    std::function<bool(std::int32_t roomId)> markedNew;
    // The rooms document's rankDoor coins of a room ("25-800").
    std::function<std::string(std::int32_t roomId)> rankDoorCoins;
    // The door panel's services (counters, room entry, openers, texts);
    // without an info opener of its own the panel opens InfoPopup.
    EntryServices entry;
    MainButton::Mastery mastery;
    DoorPictures doorPictures;
    // The queue, team board, popups and chain the built lobby goes on to.
    LobbyNeighbours neighbours;
};

class MainMenu : public fw::BingoUIScreen {
public:
    static constexpr double TIME_DOOR = 0.5;
    static constexpr double TIME_DELAY = 0.1;
    // The team board waits for its data 0.1 s at a time, 50 calls at most.
    static constexpr double TEAM_BOARD_RETRY = 0.1;
    static constexpr int TEAM_BOARD_MAX_TRIES = 50;
    static constexpr double COMET_PROMO_DELAY = 5.0;
    const char* className() const override { return "MainMenu"; }

    static void setSetup(LobbySetup setup);
    static LobbySetup& setup();
    static void onMenuRendered(std::function<void()> callback);
    static bool hasBeenRendered() { return s_rendered; }
    // Back to the start of a run (tests).
    static void resetRun();
    // Queues the daily spinner, ready to spin, the first time a player past
    // the basic tutorial reaches the lobby in a run.
    static void showDailySpinFirstTime();
    // The popups shown once per run when a lobby has been built.
    static bool wasDailyEventShown() { return s_wasDailyEventShown; }
    static bool wasCrossPromoShown() { return s_wasCrossPromoShown; }
    // How many lobbies have been built in this run (each one's entry flags start again).
    static int instances() { return s_instances; }

    MainMenu();
    void destroy() override;

    int stage() const { return m_stage; }
    int currentRoom() const { return s_currentRoom; }
    bool canChangeDoor() const { return m_canChangeDoor; }
    // The entry chain lets the player move the doors.
    void acceptDoorMoves() { m_canChangeDoor = true; }
    const std::array<std::unique_ptr<MainButton>, kDoors>& doors() const { return m_doors; }
    const std::shared_ptr<MainMenuEntry>& entry() const { return m_entry; }
    const std::shared_ptr<fw::Button>& leftArrow() const { return m_left; }
    const std::shared_ptr<fw::Button>& rightArrow() const { return m_right; }
    const std::vector<SortedRoom>& sortedRooms() const { return m_data; }
    // The room shown in the centre.
    std::int32_t centreRoom() const;

    void updateDoors();
    void updateRooms(bool special);
    void showEntry();
    void onChangeDoor(Arrow arrow);
    void onSwipe(int dx, int dy);
    // A click on the door at a carousel position: a side door comes to the
    // centre, one place a step; the centre door's panel has its own buttons.
    void onDoorClick(int position);
    void killActiveTweens();
    // Web builds: the world library's "wide_bg" becomes the game's background.
    void displayBG();
    // Creates the team board once its data is ready (or after 50 tries),
    // then checks the daily event and, 5 s later, the cross-promotion.
    void createTeamBoard();
    LobbyTeamBoard* teamBoard() const { return m_teamBoard.get(); }
    int teamBoardTries() const { return m_teamBoardTries; }

protected:
    void init() override;

private:
    void next(void (MainMenu::*stage)());
    void initFrame2();
    void initFrame3();
    void initFrame4();
    void initFrame5();
    void initFrame6();
    void callOnMenuRendered();
    void requestPreGameContent();
    void startEntryChain();
    void localFillFriends();
    void cometCrossPromoPopup();
    bool isCurrentScreen() const;
    void progress(std::optional<std::string> message);
    void sortAll();
    std::vector<DoorEntry> shownDoors() const;
    const std::vector<SortedRoom>& shownData() const;
    std::vector<std::int32_t> shownIds() const;
    int chooseCentre(bool setMaxLevel);
    void setHigherRoom();
    void makeDoors();
    void placeDoor(MainButton& door, int position, bool animate);
    void assignDoors();
    void updateNewMark();
    void move(bool left);
    std::shared_ptr<rt::DisplayObject> child(const std::string& name) const;

    static inline int s_firstTime = 0;
    static inline int s_instances = 0;
    static inline int s_currentRoom = 0;
    static inline bool s_rendered = false;
    static inline bool s_wasDailyEventShown = false;
    static inline bool s_wasCrossPromoShown = false;
    static inline bool s_dailySpinAlreadyCheckedFirstTime = false;

    int m_stage = 0;
    std::vector<SortedRoom> m_data, m_data_special;
    int m_totalRooms = 0;
    bool m_canChangeDoor = false;
    double midHolderX = 0, midHolderY = 0, midWidth = 0, midHeight = 0;
    std::array<std::unique_ptr<MainButton>, kDoors> m_doors;
    std::shared_ptr<MainMenuEntry> m_entry;
    std::shared_ptr<fw::Button> m_left, m_right;
    std::vector<rt::TweenId> m_activeTweens;
    std::unique_ptr<bingo::ScreenObject> m_swipeTarget;
    std::unique_ptr<LobbyTeamBoard> m_teamBoard;
    int m_teamBoardTries = 0;
    rt::TweenId m_cometPromoDelay = 0;
    // Held while the lobby waits for the cached friends list.
    rt::Lifetime m_friendsListening;
};

} // namespace lobby
