#pragma once
// Where the basic tutorial's neighbours come from: each is made by the
// feature that owns it, in that feature's folder, over the owner's slot in
// its module, read at each use.
#include <memory>

#include "app/tutorial/TutorialNeighbours.h"

namespace tracking {
class Analytics;
}

namespace bingo {

class RoomContent;
class RoomLink;
class ShellBonus;
class ShellEconomy;
class ShellSocial;
class ShellSummary;

// app/room/RoomTutorialDoors.cpp
std::shared_ptr<TutorialRoomDoors> tutorialRoomDoors(const std::unique_ptr<RoomLink>& link);
std::shared_ptr<TutorialContent> tutorialContent(const std::unique_ptr<RoomContent>& content);
// app/social/SocialTutorialStories.cpp
std::shared_ptr<TutorialStories> tutorialStories(const std::unique_ptr<ShellSocial>& social);
// app/economy/EconomyTutorialWallet.cpp
std::shared_ptr<TutorialWallet> tutorialWallet(const std::unique_ptr<ShellEconomy>& economy);
// app/summary/SummaryTutorialItems.cpp
std::shared_ptr<TutorialCollections> tutorialCollections(const std::unique_ptr<ShellSummary>& summary);
// app/bonus/BonusTutorialSteps.cpp
std::shared_ptr<TutorialBonus> tutorialBonus(const std::unique_ptr<ShellBonus>& bonus);
// app/tracking/TrackingTutorialPixel.cpp
std::shared_ptr<TutorialTracking> tutorialTracking(const std::unique_ptr<tracking::Analytics>& analytics);

} // namespace bingo
