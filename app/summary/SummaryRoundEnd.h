#pragma once
// The room link's round end, which the summary owns: at a round's end the
// profile files the round, the summary opens (the tutorial room's carries
// the tutorial's summary step), and the surprise quest's notice comes above
// it; the link's won collectibles, their pictures, the claims' counters
// (with the quests') and the achievements' store are the summary's too.
// Each neighbour is read at each use through its owner's slot; the link's
// hooks hold the set, and with it its check ("summary round end neighbours:
// <name>", a slot left unbound), for as long as one of them lives.
#include <string>
#include <vector>

#include "app/LateNeighbour.h"

namespace tutorial {
class BasicTutorial;
}

namespace bingo {

class RoomLink;
class ShellProfile;
class ShellSummary;
class ShellSurprise;

struct SummaryRoundEndNeighbours {
    LateNeighbour<ShellSummary> summary;
    LateNeighbour<ShellProfile> profile;
    LateNeighbour<tutorial::BasicTutorial> tutorial;
    LateNeighbour<ShellSurprise> surprise;

    // The slots left unbound, as "summary round end neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool bound) {
            if (!bound) missing.push_back(std::string("summary round end neighbours: ") + name);
        };
        need("summary", summary.bound());
        need("profile", profile.bound());
        need("tutorial", tutorial.bound());
        need("surprise", surprise.bound());
        return missing;
    }
};

// Sets the link's round end over the neighbours; nothing while the summary
// is not made (app/summary/SummaryRoundEnd.cpp).
void connectRoundEnd(RoomLink& link, SummaryRoundEndNeighbours neighbours);

} // namespace bingo
