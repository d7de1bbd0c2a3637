// The entry chain's reads of the summary's collections: one completed, and
// its reward popup once the reward popups are installed.
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/PopupKit.h"

namespace bingo {

namespace {

class ChainSummary final : public EntryChainSummary {
public:
    explicit ChainSummary(LateNeighbour<ShellSummary> summary) : m_summary(summary) {}
    bool collectionCompleted() override {
        ShellSummary* summary = m_summary.get();
        return summary && summary->collections().collections().CheckForCompletedCollections();
    }
    bool showCollectionComplete(std::function<void()> closed) override {
        if (!eco::PopupKit::installed()) return false;
        eco::openPopup<eco::CollectionComplete>(std::move(closed));
        return true;
    }

private:
    LateNeighbour<ShellSummary> m_summary;
};

} // namespace

std::shared_ptr<EntryChainSummary> entryChainSummary(const std::unique_ptr<ShellSummary>& summary) {
    return std::make_shared<ChainSummary>(LateNeighbour<ShellSummary>::of(summary));
}

} // namespace bingo
