#pragma once
// The collections tutorial: the player's own profile opens on the tutorial
// room's collection with a hint over it (TProfile); an item clicked there
// opens its popup in the tutorial's free form with the second hint
// (TItemPopup); its purchase takes the player back to the lobby and, when it
// completed a collection, the collection-complete popup shows the tutorial
// room's reward with the third hint (TCollectionComplete), after which the
// player's profile opens again. It runs once: its done flag is stored as
// the first hint opens.
#include <cstdint>
#include <functional>
#include <memory>

#include "tutorial/TutorialPopup.h"

namespace eco {
class CollectionComplete;
}
namespace profile {
class Profile;
}

namespace tutorial {

class BasicTutorial;
class CollectionsTutorial;

// What the tutorial needs of the lobby, the top bar and the collections.
// The app fills them; an empty hook skips its part.
struct CollectionsHooks {
    // Some room's collection has an item with a price.
    std::function<bool()> pricedCollections;
    // The top bar's room buttons and settings button, hidden and shown.
    std::function<void()> hideTopBarButtons, showTopBarButtons;
    // The lobby's team board made visible again.
    std::function<void()> showTeamBoard;
    // More collections complete than last recorded.
    std::function<bool()> newlyCompletedCollection;
    // The collection-complete popup, listed, with its close callback (none
    // when it cannot be built).
    std::function<std::shared_ptr<eco::CollectionComplete>(std::function<void()> closed)> openCollectionComplete;
    std::function<std::int64_t(int roomId)> dailyTicketsByRoom;
    // The player's own profile, without the tutorial.
    std::function<void()> openOwnProfile;
};

// Step 1, over the profile: continue pages on; from frame 2 on, the next
// item clicked in the profile goes to step 2.
class TProfile : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_7";
    TProfile(fw::PropertySet props, BasicTutorial& flow, CollectionsTutorial& owner,
             std::shared_ptr<profile::Profile> profile)
        : TutorialPopup(std::move(props), flow), m_owner(owner), m_profile(std::move(profile)) {}
    const char* className() const override { return "TProfile"; }
    void pressContinue();

protected:
    void init() override;

private:
    void itemClicked();
    CollectionsTutorial& m_owner;
    std::weak_ptr<profile::Profile> m_profile;
    bool m_hookSet = false;
};

// Step 2, over the item popup: the purchase moves it on; only a skip here.
class TItemPopup : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_9";
    TItemPopup(fw::PropertySet props, BasicTutorial& flow, CollectionsTutorial& owner)
        : TutorialPopup(std::move(props), flow), m_owner(owner) {}
    const char* className() const override { return "TItemPopup"; }

protected:
    void init() override;

private:
    CollectionsTutorial& m_owner;
};

// Step 3, over the collection-complete popup: its close ends the tutorial.
class TCollectionComplete : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_10";
    TCollectionComplete(fw::PropertySet props, BasicTutorial& flow, CollectionsTutorial& owner,
                        std::shared_ptr<eco::CollectionComplete> popup)
        : TutorialPopup(std::move(props), flow), m_owner(owner), m_popup(std::move(popup)) {}
    const char* className() const override { return "TCollectionComplete"; }

protected:
    void init() override;

private:
    void popupClosed();
    CollectionsTutorial& m_owner;
    std::weak_ptr<eco::CollectionComplete> m_popup;
    bool m_done = false;
};

class CollectionsTutorial {
public:
    static constexpr int kTutorialRoom = 200;

    CollectionsTutorial(BasicTutorial& flow, CollectionsHooks hooks) : m_flow(flow), m_hooks(std::move(hooks)) {}

    // The player's own profile is opening from one of the tutorial's
    // openers: the tutorial is due while it was never shown, the basic
    // tutorial is done and some collection sells an item.
    bool due() const;
    // Step 1 over the profile about to be listed; its done flag is stored
    // whatever follows. Art that cannot be built says so and goes back to
    // the lobby with no tutorial showing.
    void open(const std::shared_ptr<profile::Profile>& profile);
    // The item popup's purchase in the tutorial's form: step 2 ends.
    void itemBought();

    // ---- what the steps share ----
    void itemClicked();
    void collectionCompleteClosed();
    void skipFrom(int step);
    const CollectionsHooks& hooks() const { return m_hooks; }
    std::shared_ptr<TProfile> profileStep() const { return m_profileStep.lock(); }
    std::shared_ptr<TItemPopup> itemStep() const { return m_itemStep.lock(); }
    std::shared_ptr<TCollectionComplete> completeStep() const { return m_completeStep.lock(); }

private:
    void failed(bool leave);
    void end();

    BasicTutorial& m_flow;
    CollectionsHooks m_hooks;
    std::weak_ptr<TProfile> m_profileStep;
    std::weak_ptr<TItemPopup> m_itemStep;
    std::weak_ptr<TCollectionComplete> m_completeStep;
};

} // namespace tutorial
