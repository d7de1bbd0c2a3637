#pragma once
// What the round summary (ShellSummary) needs of the other features, one
// small interface per feature that provides it, implemented by that
// feature's owner. The summary is made in the record's step, after the
// economy, the store and the tournament, before the profile; the room link,
// the ads, the mystery rooms and the room tutorials come before the record.
// Every owner is read at each use (app/LateNeighbour.h): the summary's
// popups may still be asked while the popups go with the stage, after
// those owners, and the profile and the social features are made after it.
// The set's wiring check lists a neighbour left null, unbound or not made:
// the report is read once the record's step is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/summary/GameResume.h"

namespace rt {
class Loop;
}
namespace content {
class RoomDLC;
class Rooms;
} // namespace content
namespace eco {
class SurpriseQuests;
}
namespace svc {
class FBManager;
class Save;
} // namespace svc
namespace tutorial {
class RoomTutorials;
}

namespace bingo {

class ProfilePaths;

namespace round {
class BingoWorld;
}
class ShellEconomy;
class ShellSocial;

// The room link (RoomLink): the play world (none out of the room), whether
// the room being played is a mystery room, and the reduced-wait room after a
// long round, left and joined again.
class SummaryRoomReads {
public:
    virtual ~SummaryRoomReads() = default;
    virtual round::BingoWorld* world() const = 0;
    virtual bool isMysteryRoom() const = 0;
    virtual void rejoinRoom() = 0;
};

// The full-screen ads (ShellAds): the web's bingo-end interstitial (whether
// one is due, each ask counting a summary, and its request), and the
// post-round placement with its spender exclusion.
class SummaryAdBreaks {
public:
    virtual ~SummaryAdBreaks() = default;
    virtual bool bingoInterstitialDue() = 0;
    virtual void bingoEnds() = 0;
    virtual bool spenderExcluded() = 0;
    virtual void postRound() = 0;
};

// The mystery rooms (ShellMystery): whether a room is one, the tickets
// reward of the one played, and the clue step (`closed` once the clues
// unlocked have been shown).
class SummaryMysteryRooms {
public:
    virtual ~SummaryMysteryRooms() = default;
    virtual bool isMysteryRoom(int roomId) const = 0;
    virtual std::int64_t ticketsReward() const = 0;
    virtual void showClues(std::function<void()> closed) = 0;
};

// The tournament (TournamentWiring): the day score filed on the rankings
// after a tournament round.
class SummaryTournamentScore {
public:
    virtual ~SummaryTournamentScore() = default;
    virtual void submitDayScore() = 0;
    // The day's rounds and scores in the save, which a tournament round's
    // summary writes.
    virtual eco::summary::SummaryTournament* dayRecord() = 0;
};

// The store (ShellStore): the vault's consumed record of a collection item
// bought for coins; done tells whether it was made.
class SummaryVaultRecords {
public:
    virtual ~SummaryVaultRecords() = default;
    virtual void recordCollectionItem(std::function<void(bool)> done) = 0;
};

// The profile (ShellProfile): its popup at a room's collection page;
// closed runs when it closes.
class SummaryProfileDoor {
public:
    virtual ~SummaryProfileDoor() = default;
    virtual void openAtCollection(int roomId, std::function<void()> closed) = 0;
};

// The summary module's own side over the features around it: the lobby's
// top bar, the room's way out, the tournament's screen, the tutorials, the
// platform and the tracking (app/summary/SummaryModule.cpp).
class SummaryModuleSide {
public:
    virtual ~SummaryModuleSide() = default;
    // The top bar's counter of a kind ("Money", "Tickets", "XP", "PowerUps", "BingoMedals").
    virtual void refreshTopBar(const std::string& kind) = 0;
    // The top bar's counter alone: the room's profile box is left as it is
    // (the reward fly-in brings that box up to date itself).
    virtual void refreshBarCounter(const std::string& kind) = 0;
    // Out of the room and back to the lobby.
    virtual void leaveToLobby() = 0;
    // After the day's last tournament round: out of the room to the
    // tournament screen.
    virtual void tournamentScreen() = 0;
    // Any other tournament round: the room stays, on a new in-game screen.
    virtual void newInGameScreen() = 0;
    // The tutorials showing as a summary opens.
    virtual eco::summary::TutorialState tutorial() = 0;
    // Phones: the platform's content-placement request.
    virtual void contentRequest(const std::string& placement) = 0;
    virtual void log(const std::string& line) = 0;
    // The game's tracking, for the reports made after a round.
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

// The summary's neighbours, handed to it when it is made.
struct SummaryNeighbours {
    bool mobile = false;
    // Made before the summary; they outlive it.
    rt::Loop* loop = nullptr;
    ShellEconomy* economy = nullptr;
    svc::Save* save = nullptr;
    // The login, for the story posts, the round's share and the debit reports.
    svc::FBManager* login = nullptr;
    // The room catalogue; null counts as no rooms (it is not a fault).
    const content::Rooms* rooms = nullptr;
    // The content resolver the room's pictures go through, for the pictures
    // of the popups after a round (a won item, a level's prizes); null
    // reads the path as it is.
    ProfilePaths* paths = nullptr;
    // The surprise room's quests (its first places) and its room.
    eco::SurpriseQuests* quests = nullptr;
    std::int32_t surpriseRoomId = -1;
    // The content placements' counts (rounds won and lost since the room
    // was entered, presses since the last post-round ad); their requests
    // come from the ads and the root.
    eco::summary::SummaryPlacements placements;
    // Read at each use.
    LateNeighbour<SummaryRoomReads> room;
    LateNeighbour<SummaryAdBreaks> ads;
    LateNeighbour<SummaryMysteryRooms> mystery;
    LateNeighbour<SummaryTournamentScore> tournament;
    LateNeighbour<SummaryVaultRecords> store;
    // Whether a room's content is still downloading.
    LateNeighbour<content::RoomDLC> downloads;
    // The way out of a special room's tutorial once its summary's chain ends.
    LateNeighbour<tutorial::RoomTutorials> roomTutorials;
    // Made after the summary.
    LateNeighbour<SummaryProfileDoor> profile;
    LateNeighbour<ShellSocial> social;
    // The summary module's side (named "root" in the report, as before).
    std::shared_ptr<SummaryModuleSide> root;

    // The neighbours missing, as "summary neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("summary neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("economy", economy != nullptr);
        need("save", save != nullptr);
        need("login", login != nullptr);
        need("quests", quests != nullptr);
        need("room", room.get() != nullptr);
        need("ads", ads.get() != nullptr);
        need("mystery", mystery.get() != nullptr);
        need("tournament", tournament.get() != nullptr);
        need("store", store.get() != nullptr);
        need("downloads", downloads.get() != nullptr);
        need("roomTutorials", roomTutorials.get() != nullptr);
        need("profile", profile.get() != nullptr);
        need("social", social.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
