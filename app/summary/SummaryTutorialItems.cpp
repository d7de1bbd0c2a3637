// The basic tutorial's item: one of the first catalogue item of the tutorial
// room's collection, into the collections the round summary owns.
#include "app/LateNeighbour.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialProviders.h"
#include "framework/dev/Dev.h"
#include "tutorial/BasicTutorial.h"

namespace bingo {

namespace {

class TutorialRoomItem final : public TutorialCollections {
public:
    explicit TutorialRoomItem(LateNeighbour<ShellSummary> summary) : m_summary(summary) {}
    void addTutorialRoomItem() override {
        ShellSummary* summary = m_summary.get();
        if (!summary) return;
        auto items = summary->collections().collections().getItemsByRoom(tutorial::BasicTutorial::kTutorialRoom);
        if (items.empty()) return fw::Dev::log("tutorial: the tutorial room has no collection item to give");
        summary->collections().collections().add(items.front()->key);
    }

private:
    LateNeighbour<ShellSummary> m_summary;
};

} // namespace

std::shared_ptr<TutorialCollections> tutorialCollections(const std::unique_ptr<ShellSummary>& summary) {
    return std::make_shared<TutorialRoomItem>(LateNeighbour<ShellSummary>::of(summary));
}

} // namespace bingo
