#pragma once
// Where the basic tutorial's neighbours come from: each is made by the
// feature that owns it, in that feature's folder, over the owner's slot in
// its module, read at each use.
#include <memory>

#include "app/tutorial/TutorialNeighbours.h"
#include "tutorial/CollectionsTutorial.h"

namespace tracking {
class Analytics;
}

namespace bingo {

struct LateLobby;
class RoomContent;
class RoomLink;
class ShellBonus;
class ShellEconomy;
class ShellProfile;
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

// The collections tutorial's: the collections' items (the summary's), the
// daily tickets (the economy's) and the own profile, each read through its
// slot at each use (app/profile/ShellCollectionsTutorial.cpp); the lobby's
// top bar buttons (over the late lobby) and team board
// (app/lobby/LobbyCollectionsTutorial.cpp).
std::shared_ptr<tutorial::CollectionsTutorialItems> collectionsTutorialItems(const std::unique_ptr<ShellSummary>& summary);
std::shared_ptr<tutorial::CollectionsTutorialTickets> collectionsTutorialTickets(
    const std::unique_ptr<ShellEconomy>& economy);
std::shared_ptr<tutorial::CollectionsTutorialProfile> collectionsTutorialProfile(
    const std::unique_ptr<ShellProfile>& profile);
std::shared_ptr<tutorial::CollectionsTutorialLobby> collectionsTutorialLobby(const LateLobby& lobby);

} // namespace bingo
