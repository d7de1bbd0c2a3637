#pragma once
// The tutorials as the root owns them: the basic tutorial's flags and
// steps, the special rooms' scripted first rounds, the first-visit hints and
// the collections tutorial, with the watch that starts the basic one.
#include <memory>

#include "runtime/core/Loop.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/Hints.h"
#include "tutorial/RoomTutorials.h"
#include "tutorial/TutorialState.h"

namespace bingo {

struct TutorialModule {
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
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
    bool tutorialConfigured = false;
};

} // namespace bingo
