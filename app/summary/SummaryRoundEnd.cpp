// The room link's round end over the summary and its neighbours, in the
// order the player sees them: the profile's round record, the summary, the
// tutorial's summary step over it, then the surprise quest's notice.
#include "app/summary/SummaryRoundEnd.h"

#include <memory>

#include "app/WiredNeighbours.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomLink.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/summary/ShellSummary.h"
#include "tutorial/BasicTutorial.h"

namespace bingo {

void connectRoundEnd(RoomLink& link, SummaryRoundEndNeighbours neighbours) {
    const auto n = std::make_shared<const WiredNeighbours<SummaryRoundEndNeighbours>>(std::move(neighbours));
    ShellSummary* summary = n->summary.get();
    if (!summary) return;
    link.setSummary([n, open = summary->hook()](round::BingoWorld& world, const std::vector<std::string>& items) {
        const int roomId = world.room().roomId;
        if (ShellProfile* profile = n->profile.get()) profile->roundEnded(world);
        const bool tutorialRoom = world.room().type == round::Room::TYPE_TUTORIAL;
        if (open) open(world, items);
        // The tutorial room's summary carries the summary step.
        ShellSummary* shown = n->summary.get();
        if (tutorialRoom && shown)
            if (tutorial::BasicTutorial* basic = n->tutorial.get()) basic->openGameResume(shown->current());
        // The quest's notice comes above the summary.
        if (ShellSurprise* surprise = n->surprise.get()) surprise->roundEnded(roomId);
    });
    link.setCollectibleWon([n](const std::string& key) {
        if (ShellSummary* s = n->summary.get()) s->collections().add(key);
    });
    link.setItemPicturePath([n](const std::string& key) -> std::string {
        ShellSummary* s = n->summary.get();
        const auto item = s ? s->collections().collections().getItem(key) : nullptr;
        return item ? item->path : "";
    });
    ShellSurprise* surprise = n->surprise.get();
    link.setClaimAchievements(surprise ? surprise->withQuests(summary->claimAchievements())
                                       : summary->claimAchievements());
    link.setAchievementStore(summary->achievementStore());
}

} // namespace bingo
