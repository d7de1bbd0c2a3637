// The console's collections and mega card, which live with the round
// summary, made once the save has loaded: before that these change nothing.
#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "app/summary/ShellSummary.h"
#include "content/RoomRoles.h"
#include "rooms/megacard/MegaCardNew.h"

namespace bingo {

namespace {

// Each call that needs the collections fetches them again through collections(). While there is no
// summary, reads give an empty list, 0 or an empty string and writes are dropped; the two room ids
// come from the roles and need no summary.
class SummaryCollections final : public ConsoleCollections {
public:
    SummaryCollections(LateNeighbour<ShellSummary> summary, const content::RoomRoles& roles)
        : m_summary(summary), m_roles(roles) {}
    std::vector<std::string> collectionItems(int room) override {
        std::vector<std::string> keys;
        if (auto* c = collections())
            for (const auto& item : c->getItemsByRoom(room)) keys.push_back(item->key);
        return keys;
    }
    long long ownedCount(const std::string& key) override {
        auto* c = collections();
        return c ? c->count(key) : 0;
    }
    void addCollection(const std::string& key) override {
        if (auto* c = collections()) c->add(key);
    }
    int patternRoomId() override { return m_roles.patternRoomId; }
    int puppyRoomId() override { return m_roles.puppyRoomId; }
    std::string lastRoomCompleted() override {
        auto* c = collections();
        return c ? c->getLastRoomCompleted() : std::string();
    }
    void saveLastRoomCompleted(const std::string& text) override {
        if (auto* c = collections()) c->saveLastRoomCompleted(text);
    }

private:
    // Null while the summary's slot is empty, so callers test the result before using it. They use
    // it within the one call and do not store it, since the summary may be gone by the next.
    eco::Collections* collections() const {
        ShellSummary* summary = m_summary.get();
        return summary ? &summary->collections().collections() : nullptr;
    }

    LateNeighbour<ShellSummary> m_summary;
    // Held by reference: the roles must outlive this object, and a room id changed there later is
    // the one returned.
    const content::RoomRoles& m_roles;
};

#ifdef BINGO_DEV_BUILD
// Marking every number is a developer's shortcut only.
class SummaryMegaCard final : public ConsoleMegaCard {
public:
    explicit SummaryMegaCard(LateNeighbour<ShellSummary> summary) : m_summary(summary) {}
    void megaCardDaub(int number) override {
        if (ShellSummary* s = m_summary.get()) s->megaCard().addDaub(number);
    }
    void setMegaCard(int card) override {
        if (ShellSummary* s = m_summary.get()) s->megaCard().setLastMegaCard(card);
    }
    void completeMegaCardItems() override {
        if (ShellSummary* s = m_summary.get()) s->megaCard().forceCompleteItems();
    }

private:
    LateNeighbour<ShellSummary> m_summary;
};
#endif

} // namespace

// The slot itself is passed, not the pointer inside it, so the provider can be made before the
// summary and finds it later. The slot must outlive the provider.
std::shared_ptr<ConsoleCollections> consoleCollections(const std::unique_ptr<ShellSummary>& summary,
                                                       const content::RoomRoles& roles) {
    return std::make_shared<SummaryCollections>(LateNeighbour<ShellSummary>::of(summary), roles);
}

// Outside a developer build the result is null, so the caller has to check it; the parameter is
// then unused, hence the attribute.
std::shared_ptr<ConsoleMegaCard> consoleMegaCard([[maybe_unused]] const std::unique_ptr<ShellSummary>& summary) {
#ifdef BINGO_DEV_BUILD
    return std::make_shared<SummaryMegaCard>(LateNeighbour<ShellSummary>::of(summary));
#else
    return nullptr;
#endif
}

} // namespace bingo
