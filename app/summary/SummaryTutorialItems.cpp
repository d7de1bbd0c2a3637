// The basic tutorial's item, as the service gave and named it with the
// after-tutorial pack, into the collections the round summary owns.
#include "app/LateNeighbour.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialProviders.h"
#include "framework/dev/Dev.h"

namespace bingo {

namespace {

class TutorialRoomItem final : public TutorialCollections {
public:
    explicit TutorialRoomItem(LateNeighbour<ShellSummary> summary) : m_summary(summary) {}
    void addItem(const std::string& key) override {
        ShellSummary* summary = m_summary.get();
        if (!summary) return fw::Dev::log("tutorial: no collections yet; " + key + " not added");
        summary->collections().collections().add(key);
    }

private:
    LateNeighbour<ShellSummary> m_summary;
};

} // namespace

std::shared_ptr<TutorialCollections> tutorialCollections(const std::unique_ptr<ShellSummary>& summary) {
    return std::make_shared<TutorialRoomItem>(LateNeighbour<ShellSummary>::of(summary));
}

} // namespace bingo
