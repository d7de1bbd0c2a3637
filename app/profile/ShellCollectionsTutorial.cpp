// The collections tutorial's neighbours over the owners made with the
// player's record: the collections' prices, completions and complete popup
// (the summary's), the daily tickets by room (the economy's) and the
// player's own profile again at its end. The tutorial is made with the main
// object, before those owners, so each is read at each use
// (app/LateNeighbour.h).
#include "app/profile/ShellCollections.h"
#include "app/LateNeighbour.h"
#include "app/economy/EconomyModule.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialProviders.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/screens/UIManager.h"
#include "tutorial/CollectionsTutorial.h"

namespace bingo {

namespace {

class SummaryCollectionItems final : public tutorial::CollectionsTutorialItems {
public:
    explicit SummaryCollectionItems(LateNeighbour<ShellSummary> summary) : m_summary(summary) {}
    bool pricedCollections() override {
        ShellSummary* summary = m_summary.get();
        return summary && !summary->collections().collections().allNoPriceCollections();
    }
    bool newlyCompletedCollection() override {
        ShellSummary* summary = m_summary.get();
        return summary && summary->collections().collections().CheckForCompletedCollections();
    }
    std::shared_ptr<eco::CollectionComplete> openCollectionComplete(std::function<void()> closed) override {
        if (!eco::PopupKit::installed() || !fw::UIManager::i()) return nullptr;
        auto popup = eco::openPopup<eco::CollectionComplete>(std::move(closed));
        return popup && !popup->closed() ? popup : nullptr;
    }

private:
    LateNeighbour<ShellSummary> m_summary;
};

class EconomyCollectionTickets final : public tutorial::CollectionsTutorialTickets {
public:
    explicit EconomyCollectionTickets(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    std::int64_t dailyTicketsByRoom(int roomId) override {
        ShellEconomy* economy = m_economy.get();
        return economy ? economy->ticketCounter().getDaylyTicketsByRoom(roomId) : 0;
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

class ProfileCollectionsDoor final : public tutorial::CollectionsTutorialProfile {
public:
    explicit ProfileCollectionsDoor(LateNeighbour<ShellProfile> profile) : m_profile(profile) {}
    void openOwnProfile() override {
        if (ShellProfile* profile = m_profile.get()) profile->open();
    }

private:
    LateNeighbour<ShellProfile> m_profile;
};

} // namespace

std::shared_ptr<tutorial::CollectionsTutorialItems> collectionsTutorialItems(const std::unique_ptr<ShellSummary>& summary) {
    return std::make_shared<SummaryCollectionItems>(LateNeighbour<ShellSummary>::of(summary));
}

std::shared_ptr<tutorial::CollectionsTutorialTickets> collectionsTutorialTickets(
    const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<EconomyCollectionTickets>(LateNeighbour<ShellEconomy>::of(economy));
}

std::shared_ptr<tutorial::CollectionsTutorialProfile> collectionsTutorialProfile(
    const std::unique_ptr<ShellProfile>& profile) {
    return std::make_shared<ProfileCollectionsDoor>(LateNeighbour<ShellProfile>::of(profile));
}

} // namespace bingo
