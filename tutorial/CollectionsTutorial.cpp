/*
 * Runs the collections tutorial as a chain of three hints, with CollectionsTutorial as the owner
 * that opens each one and decides what follows. The hints hold no flow logic: they pass their
 * clicks, closes and skips back to the owner, which keeps weak pointers to them. open() starts the
 * chain, itemClicked() and itemBought() move it on, and collectionCompleteClosed() ends it. The
 * flag isShowingTutorial is raised in open() and has to come down on every way out, which is what
 * end() is for.
 */
#include "tutorial/CollectionsTutorial.h"

#include "economy/popups/CollectionComplete.h"
#include "economy/popups/PopupKit.h"
#include "profile/Profile.h"
#include "runtime/display/TextField.h"
#include "tutorial/BasicTutorial.h"

namespace tutorial {

namespace {
// Hooks are optional, and an empty one is skipped.
void run(const std::function<void()>& fn) {
    if (fn) fn();
}
} // namespace

// ---- step 1: the profile ----

void TProfile::init() {
    TutorialPopup::init();
    setPages({{"IDS_TUT_PROFILE_1", {}}, {"IDS_TUT_PROFILE_2", {}}, {"IDS_TUT_PROFILE_3", {}}});
    if (auto profile = m_profile.lock()) {
        if (flow().hooks().mobile) profile->showCollectionsTutorial();
        // A profile still loading its art opens the room once it is built.
        profile->gotoRoom(CollectionsTutorial::kTutorialRoom);
    }
    // The number handed to skipFrom() is the step being left, which decides what the lobby gets
    // back.
    wire("skipBtn", [this] { flow().openSkip("profile", 0, [this] { m_owner.skipFrom(1); }); });
    wire("continueBtn", [this] { pressContinue(); });
    showFrame(1);
}

void TProfile::pressContinue() {
    showFrame(frame() + 1);
    // The press from frame 1 to 2 sets the item hook, and the next press stops here because
    // m_hookSet is up. When the tab is missing the flag stays down, so a later press tries again.
    if (frame() < 2 || m_hookSet) return;
    auto profile = m_profile.lock();
    profile::ProfileTabCollections* tab = profile ? profile->tabCollections() : nullptr;
    if (!tab) return flow().log("the profile has no collections tab for the tutorial's item click");
    m_hookSet = true;
    // The callback is stored in the profile's tab and not in this step, so it is tied to the
    // step's lifetime.
    tab->setItemPopupCallBack(lifetime().guard([this] { itemClicked(); }));
}

void TProfile::itemClicked() { m_owner.itemClicked(); }

// ---- step 2: the item popup ----

void TItemPopup::init() {
    TutorialPopup::init();
    wire("skipBtn", [this] { flow().openSkip("collection_shop", 0, [this] { m_owner.skipFrom(2); }); });
}

// ---- step 3: the collection complete ----

void TCollectionComplete::init() {
    TutorialPopup::init();
    auto popup = m_popup.lock();
    if (popup) popup->closeCallBack() = lifetime().guard([this] { popupClosed(); });
    if (auto field = content() ? content()->getChildByNameAs<rt::TextField>("text") : nullptr) {
        CollectionsTutorialTickets* daily = m_owner.neighbours().tickets.get();
        // Without the tickets neighbour or the popup the text shows 0, so the "[N]" mark is
        // replaced in either case.
        const std::int64_t tickets = daily && popup ? daily->dailyTicketsByRoom(popup->roomId()) : 0;
        field->setText(eco::replaceAll(text(field->text()), "[N]", std::to_string(tickets)));
    }
    wire("skipBtn", [this] { flow().openSkip("collection_complete", 0, [this] { m_owner.skipFrom(3); }); });
}

void TCollectionComplete::popupClosed() {
    if (m_done) return;
    // Raised before the owner is told, so a repeated close is ignored. The owner closes this step
    // during the call, hence the reference kept below.
    m_done = true;
    auto keep = shared_from_this();
    m_owner.collectionCompleteClosed();
}

// ---- the tutorial ----

bool CollectionsTutorial::due() const {
    const TutorialState& state = m_flow.state();
    if (state.profileTutorial() || state.flags.isShowingTutorial || !state.hasDoneBasicTutorial()) return false;
    return m_n.items && m_n.items->pricedCollections();
}

void CollectionsTutorial::open(const std::shared_ptr<profile::Profile>& profile) {
    TutorialState& state = m_flow.state();
    // If the first hint cannot be built, failed(true) lowers this flag again, while the stored
    // "profileskip" stays.
    state.flags.isShowingTutorial = true;
    state.setFlag("profileskip", true);
    auto step = TutorialPopup::open<TProfile>(m_flow, TProfile::kSymbol, *this, profile);
    if (!step) return failed(true);
    m_profileStep = step;
}

void CollectionsTutorial::itemClicked() {
    m_flow.track("step_done", "profile");
    if (m_n.lobby) m_n.lobby->hideTopBarButtons();
    auto step = TutorialPopup::open<TItemPopup>(m_flow, TItemPopup::kSymbol, *this);
    if (!step) {
        // The item popup is open in the tutorial's form: its purchase
        // still ends the step.
        m_flow.log("the collections tutorial's item hint cannot be built");
        return failed(false);
    }
    m_itemStep = step;
}

void CollectionsTutorial::itemBought() {
    m_flow.track("step_done", "collection_shop");
    const TutorialHooks& h = m_flow.hooks();
    // The old popups go before the collection-complete popup is opened, or it would be closed
    // along with them.
    run(h.closeAllPopups);
    if (m_n.lobby) m_n.lobby->showTopBarButtons();
    run(h.pauseToLobby);
    if (!(m_n.items && m_n.items->newlyCompletedCollection())) return end();
    // No close callback is passed here, because the third hint puts its own on the popup in its
    // init().
    auto complete = m_n.items->openCollectionComplete({});
    if (!complete) {
        m_flow.log("the collections tutorial has no collection-complete popup to show");
        return end();
    }
    auto step = TutorialPopup::open<TCollectionComplete>(m_flow, TCollectionComplete::kSymbol, *this, complete);
    if (!step) return failed(true);
    m_completeStep = step;
}

void CollectionsTutorial::collectionCompleteClosed() {
    m_flow.track("step_done", "collection_complete");
    if (auto step = m_completeStep.lock()) step->close();
    // The flag comes down before the profile opens again, so that opening does not count as part
    // of the tutorial.
    end();
    if (m_n.profile) m_n.profile->openOwnProfile();
}

void CollectionsTutorial::skipFrom(int step) {
    const TutorialHooks& h = m_flow.hooks();
    run(h.closeAllPopups);
    // Asked after the popups have closed and used for both lobby repairs below: step 1 brings back
    // the team board, step 2 the top bar buttons that itemClicked() hid.
    const bool lobby = h.lobbyCurrent && h.lobbyCurrent();
    if (step == 1 && lobby && m_n.lobby) m_n.lobby->showTeamBoard();
    end();
    m_flow.lobbyAnimationsIfCurrent();
    if (step == 2 && h.mobile && lobby && m_n.lobby) m_n.lobby->showTopBarButtons();
}

void CollectionsTutorial::failed(bool leave) {
    const TutorialHooks& h = m_flow.hooks();
    if (h.assetFail) h.assetFail(TutorialPopup::kFailText, TutorialPopup::kFailMs);
    // With leave false only the notice is shown. The tutorial's flag stays up, because
    // itemBought() is still to come and will end the step.
    if (!leave) return;
    // Nothing of the tutorial is left on screen to lower the flag later.
    end();
    run(h.pauseToLobby);
}

void CollectionsTutorial::end() { m_flow.state().flags.isShowingTutorial = false; }

} // namespace tutorial
