#pragma once
// The tutorials as a feature of the game: the basic tutorial's flags and
// steps, the special rooms' scripted first rounds, the first-visit hints and
// the collections tutorial, with the watch that starts the basic one. The
// module is handed the features made before it, and the lobby's and the
// loading overlay's late neighbours (app/ModuleLobbyNeighbours.h),
// when it is made, and makes its owners with the main object, after the room
// link, over the neighbours of app/tutorial/TutorialNeighbours.h; what the
// basic tutorial asks beyond them is the module's own side
// (app/tutorial/TutorialModuleSide.cpp).
#include <memory>

#include "app/LateNeighbour.h"
#include "app/WiredNeighbours.h"
#include "app/ModuleLobbyNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/Hints.h"
#include "tutorial/RoomTutorials.h"
#include "tutorial/TutorialState.h"

namespace eco::summary {
struct TutorialState;
}
namespace rt {
class Tweener;
}

namespace bingo {

class BonusModule;
class EconomyModule;
class PlatformModule;
class RoomModule;
class ShellBonus;
class ShellProfile;
class ShellSummary;
class SocialModule;
class StartupModule;
class TrackingModule;
class TutorialRootServices;

// What the module's own side and its watch read of the features made after
// it ("tutorial module neighbours: <name>").
struct TutorialModuleNames {
    static constexpr const char* kNeighbours = "tutorial module neighbours";
};
using TutorialModuleNeighbours = ModuleLobbyNeighbours<TutorialModuleNames>;

class TutorialModule {
public:
    // Every module here is made before this one and outlives it.
    TutorialModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup, TrackingModule& tracking,
                   TutorialModuleNeighbours neighbours);
    TutorialModule(const TutorialModule&) = delete;
    TutorialModule& operator=(const TutorialModule&) = delete;

    // With the main object, after the room link, once: the tutorial's record,
    // the basic tutorial (which the link consults), the rooms' tutorials, the
    // hints and the collections tutorial. The modules named here are made
    // after this one, as they read the tutorial; the owners made with the
    // player's record are read through their slots at each use.
    // The collections tutorial's neighbours are made here, each by the
    // feature that owns it (app/tutorial/TutorialProviders.h). Then the
    // watch starts: every kTutorialWatchMs, once the lobby is on show, a new
    // player's tutorial starts (checkStart).
    void create(rt::Tweener& tweener, RoomModule& room, SocialModule& social, EconomyModule& economy,
                BonusModule& bonus, const std::unique_ptr<ShellSummary>& summary,
                const std::unique_ptr<ShellProfile>& profile);
    static constexpr double kTutorialWatchMs = 500;
    // The flags of the special rooms' scripted first rounds that the
    // summary reads while one runs (none before the tutorial's record).
    eco::summary::TutorialState summaryFlags() const;
    // The bootstrap's tutorial block, read once it has come; true once read.
    bool configure();
    // The teardown's first phase: the watch for the tutorial's start stops,
    // and its steps on show close while the screens are still there (they
    // reach the tutorial as they go).
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        m_lifetime.reset();
        roomTutorials.reset();
        featureHints.reset();
        collectionsTutorial.reset();
        tutorial.reset();
        tutorialState.reset();
    }

    std::unique_ptr<tutorial::TutorialState> tutorialState;
    std::unique_ptr<tutorial::BasicTutorial> tutorial;
    std::unique_ptr<tutorial::RoomTutorials> roomTutorials;
    std::unique_ptr<tutorial::FeatureHints> featureHints;
    std::unique_ptr<tutorial::CollectionsTutorial> collectionsTutorial;
    rt::TimerId tutorialWatch = 0;

private:
    // The watch's step: the bootstrap's block read, and the tutorial started
    // when due once the lobby has been drawn; a new player's start starts the
    // daily tickets' clock too.
    void checkStart();
    // What the basic tutorial asks beyond its neighbours: the event log, the
    // player's id, the loading overlay, the screens and the lobby, the top
    // bar and the game data (app/tutorial/TutorialModuleSide.cpp).
    std::shared_ptr<TutorialRootServices> moduleSide(RoomModule& room, rt::Tweener& tweener);
    tutorial::TutorialStorage storage();
    tutorial::TutorialHooks hooks(std::shared_ptr<TutorialRootServices> root, RoomModule& room, SocialModule& social,
                                  EconomyModule& economy, BonusModule& bonus,
                                  const std::unique_ptr<ShellSummary>& summary);

    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    WiredNeighbours<TutorialModuleNeighbours> m_n;
    // The bonuses (made with the record): the daily tickets' clock at the start.
    LateNeighbour<ShellBonus> m_bonus;
    bool m_configured = false;
    // Last, so it goes first: no watch step or next-frame call runs on a
    // module being destroyed.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
