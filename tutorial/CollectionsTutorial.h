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
#include <string>
#include <vector>

#include "runtime/core/Wiring.h"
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

// What the tutorial needs of the features around it, one small interface
// per feature, handed in when it is made. A neighbour left out skips its
// part, and the wiring report lists it ("collections tutorial neighbours:
// <name>") for as long as the tutorial lives.

// The collections (the round summary's): whether some room's collection has
// an item with a price, whether more are complete than last recorded, and
// the collection-complete popup, listed, with its close callback (none when
// it cannot be built).
class CollectionsTutorialItems {
public:
    virtual ~CollectionsTutorialItems() = default;
    virtual bool pricedCollections() = 0;
    virtual bool newlyCompletedCollection() = 0;
    virtual std::shared_ptr<eco::CollectionComplete> openCollectionComplete(std::function<void()> closed) = 0;
};

// The economy: the daily tickets a room's completed collection gives.
class CollectionsTutorialTickets {
public:
    virtual ~CollectionsTutorialTickets() = default;
    virtual std::int64_t dailyTicketsByRoom(int roomId) = 0;
};

// The lobby: the top bar's room and settings buttons hidden and shown, and
// its team board made visible again.
class CollectionsTutorialLobby {
public:
    virtual ~CollectionsTutorialLobby() = default;
    virtual void hideTopBarButtons() = 0;
    virtual void showTopBarButtons() = 0;
    virtual void showTeamBoard() = 0;
};

// The profile: the player's own profile, without the tutorial.
class CollectionsTutorialProfile {
public:
    virtual ~CollectionsTutorialProfile() = default;
    virtual void openOwnProfile() = 0;
};

struct CollectionsTutorialNeighbours {
    std::shared_ptr<CollectionsTutorialItems> items;
    std::shared_ptr<CollectionsTutorialTickets> tickets;
    std::shared_ptr<CollectionsTutorialLobby> lobby;
    std::shared_ptr<CollectionsTutorialProfile> profile;

    // The neighbours missing, as "collections tutorial neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("collections tutorial neighbours: ") + name);
        };
        need("items", items != nullptr);
        need("tickets", tickets != nullptr);
        need("lobby", lobby != nullptr);
        need("profile", profile != nullptr);
        return missing;
    }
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

    CollectionsTutorial(BasicTutorial& flow, CollectionsTutorialNeighbours neighbours)
        : m_flow(flow), m_n(std::move(neighbours)) {}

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
    const CollectionsTutorialNeighbours& neighbours() const { return m_n; }
    std::shared_ptr<TProfile> profileStep() const { return m_profileStep.lock(); }
    std::shared_ptr<TItemPopup> itemStep() const { return m_itemStep.lock(); }
    std::shared_ptr<TCollectionComplete> completeStep() const { return m_completeStep.lock(); }

private:
    void failed(bool leave);
    void end();

    BasicTutorial& m_flow;
    CollectionsTutorialNeighbours m_n;
    std::weak_ptr<TProfile> m_profileStep;
    std::weak_ptr<TItemPopup> m_itemStep;
    std::weak_ptr<TCollectionComplete> m_completeStep;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace tutorial
