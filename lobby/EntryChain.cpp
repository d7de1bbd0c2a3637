/*
 * Decides which popup or notice the lobby opens next and where a pass stops. doAnimations makes
 * the early checks and hands over to continueDoAnimations, whose chainStep tries the later steps
 * in order; when none of them ends the pass, endOfList closes the list. Many steps queue their
 * opening, so an action may test its conditions again when it runs. The flags in m_flags.lobby
 * belong to one lobby instance and are reset by syncLobby; the other flags survive that reset and
 * hold back repeats. Hooks supply the outside state and do the opening.
 */
#include "lobby/EntryChain.h"

#include <sstream>

#include "runtime/core/EmptyHook.h"

namespace lobby {

EntryChain::EntryChain(rt::Tweener& tweener, EntryChainHooks hooks) : m_tweener(tweener), m_hooks(std::move(hooks)) {}

void EntryChain::open(const std::function<void()>& opener, const char* what) {
    rt::callHook(opener, std::string("entry chain: ") + what);
}

// Replaces the per-lobby flags with fresh ones when the lobby instance number has changed, and
// leaves them alone otherwise, so a second call in the same lobby keeps its progress. It has to
// run before m_flags.lobby is read or written, or a new lobby would inherit the old one's flags.
// Without the hook the number is 0.
void EntryChain::syncLobby() {
    const int instance = m_hooks.lobbyInstance ? m_hooks.lobbyInstance() : 0;
    if (instance == m_flags.lobbyInstance) return;
    m_flags.lobbyInstance = instance;
    m_flags.lobby = {};
}

bool EntryChain::popupsShowed() {
    syncLobby();
    return m_flags.lobby.popupsShowed;
}

bool EntryChain::listEnded() {
    syncLobby();
    return m_flags.lobby.listEnded;
}

// Queued actions are this chain's: they die with it.
void EntryChain::queue(const std::string& id, std::function<void()> action) {
    auto guarded = m_life.guard(std::move(action));
    // Without a queue hook the action runs at once, inside the caller: a step's popup then opens
    // before the step reaches its stopAt.
    if (m_hooks.queue)
        m_hooks.queue(std::move(guarded), id);
    else
        guarded();
}

// True for a boolean true, a number other than 0 and the exact text "true". So 1 counts, while the
// texts "1" and "True" do not, nor does a missing attribute.
bool EntryChain::attrTrue(const char* key) const {
    if (!m_hooks.attribute) return false;
    const nlohmann::json v = m_hooks.attribute(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return v.is_string() && v.get<std::string>() == "true";
}

// Text is not parsed: "1" gives 0, as a missing attribute does, while a boolean true gives 1.
// Callers that compare with 0 therefore read an absent attribute as "not done yet".
std::int64_t EntryChain::attrInt(const char* key) const {
    if (!m_hooks.attribute) return 0;
    const nlohmann::json v = m_hooks.attribute(key);
    if (v.is_number()) return v.get<std::int64_t>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}

std::string EntryChain::attrText(const char* key) const {
    if (!m_hooks.attribute) return {};
    const nlohmann::json v = m_hooks.attribute(key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

void EntryChain::store(const char* key, const nlohmann::json& value) {
    rt::callHook(m_hooks.setAttribute, "entry chain: setAttribute", key, value);
}

// One pass from the top, in order of priority: a step that returns through stopAt leaves the ones
// below it to a later call. listEnded is cleared first, so it turns true again only if this pass
// gets as far as endOfList.
void EntryChain::doAnimations() {
    syncLobby();
    m_flags.lobby.listEnded = false;
    const EntryChainHooks& h = m_hooks;
    if (m_flags.refundNotice) {
        // The text is copied because reset() destroys the string inside the optional. The reset
        // comes before the hook because the callback starts the pass again: with the notice still
        // set, that pass would show it once more and never get past it.
        const std::string text = *m_flags.refundNotice;
        m_flags.refundNotice.reset();
        stopAt("refund");
        rt::callHook(h.showRefundNotice, "entry chain: showRefundNotice", text, m_life.guard([this] { doAnimations(); }));
        return;
    }
    open(h.showTopBar, "showTopBar");
    // The slot itself is queued, with no callHook around it, so an unset one is kept out here.
    if (ask(h.hasTeamBoard, false) && h.collapseTeamBoard) queue("hideTeam", h.collapseTeamBoard);
    if (ask(h.roomTutorialShowing, false)) return stopAt("room tutorial");
    // The web stops for a running tutorial here. A mobile build goes on and meets the same test
    // further down, after the gift action has been queued and the inbox tried.
    if (!h.mobile && ask(h.tutorialShowing, false)) return stopAt("tutorial");
    if (!h.mobile && h.standaloneWeb && ask(h.guestFirstTime, false) && !ask(h.webGuest, false))
        return stopAt("guest first time");
    if (ask(h.storeOpen, false)) return stopAt("store");
    // True means that the tutorial's start has been queued, so nothing else may open in this pass.
    if (showTutorial()) return stopAt("tutorial start");
    if (h.checkNotificationsArray) h.checkNotificationsArray();
    // Does not end the pass. The conditions are tested inside the action, since the popup list and
    // the gift records can change between queueing and running.
    queue("notificationGift", [this] {
        if (m_hooks.mobile && ask(m_hooks.popupListIdle, false) && ask(m_hooks.giftRecordsLoaded, false) &&
            ask(m_hooks.giftWaiting, false))
            showNotificationGiftPopup();
    });
    if (ask(h.inboxHasNew, false) && ask(h.popupListIdle, false)) {
        queue("inbox", [this] {
            open(m_hooks.openInbox, "openInbox");
            mark();
        });
        return stopAt("inbox");
    }
    if (ask(h.tutorialShowing, false)) return stopAt("tutorial");
    if (h.mobile && ask(h.interstitialEnabled, false) && m_flags.lobby.showChartboost) {
        // Cleared first, so this step is taken once per setting of the flag. The rest of the chain
        // runs inside the step, so the steps below are not lost to it, and "interstitial" is the
        // last stop the pass reports.
        m_flags.lobby.showChartboost = false;
        continueDoAnimations();
        mark();
        return stopAt("interstitial");
    }
    continueDoAnimations();
}

void EntryChain::continueDoAnimations() {
    if (m_hooks.mobile && !m_hooks.amazon && m_flags.showFirstPlayhaven) {
        // Cleared before the request, so later passes do not ask for the launch placement again.
        m_flags.showFirstPlayhaven = false;
        rt::callHook(m_hooks.requestPlacement, "entry chain: requestPlacement", "game_launch");
    }
    if (!chainStep()) endOfList();
}

// The chain steps; true when one of them ended the pass.
bool EntryChain::chainStep() {
    const EntryChainHooks& h = m_hooks;
    // Read once for the whole pass. Actions queued below run later, so one that depends on the
    // tutorial has to ask again, as showStarterPackManagerPopup does.
    const bool tutorial = ask(h.tutorialShowing, false);
    if (h.acceptDoorMoves) h.acceptDoorMoves();
    // The bonus check waits for friends, save and an idle popup list, but does not end the pass:
    // the steps below are tried even if it opened something.
    if (ask(h.friendsLoaded, false) && ask(h.saveLoaded, false) && ask(h.popupListIdle, false) && h.checkWeeklyBonus)
        h.checkWeeklyBonus();
    if (h.syncQuests) h.syncQuests();
    if (ask(h.collectionCompleted, false) && ask(h.noPopupOpen, true)) {
        queue("collectionComplete", [this] {
            open(m_hooks.showCollectionComplete, "showCollectionComplete");
            mark();
        });
        stopAt("collection");
        return true;
    }
    if (!h.mobile && ask(h.webGuest, false) && m_flags.lobby.showRegister && !tutorial) {
        // Held back until endOfList sets the flag again. One pass offers the registration and
        // stops, the next skips it and may reach the end, and the one after that offers it again
        // to a player who is still a guest.
        m_flags.lobby.showRegister = false;
        rt::callHook(h.openAccountCreation, "entry chain: openAccountCreation", "winnings");
        mark();
        stopAt("register");
        return true;
    }
    if (!tutorial && ask(h.vipPopupDue, false) && ask(h.noPopupOpen, true)) {
        queue("vip", [this] {
            open(m_hooks.openVipPopup, "openVipPopup");
            mark();
        });
        stopAt("vip");
        return true;
    }
    if (ask(h.starterPack.available, false) && !starterPackShown() && ask(h.hasTeamBoard, false) &&
        ask(h.popupListIdle, false)) {
        queue("starterPack", [this] {
            // The promotion popup sets the same flag, and it can open between queueing and
            // running. This test keeps the starter pack from following it.
            if (m_flags.popupStarterShowed) return;
            showStarterPackManagerPopup();
            mark();
        });
        stopAt("starter pack");
        return true;
    }
    if (!h.mobile && !tutorial && !ask(h.webGuest, false) && m_flags.showWhatsNew && ask(h.friendsLoaded, false) &&
        !ask(h.merging, false)) {
        // showWhatsNew is cleared by the action, not here: an action that finds the player in a
        // room leaves the flag set, and a later pass offers the screen again.
        queue("whatsNew", [this] { whatsNewAction(); });
        stopAt("whats new");
        return true;
    }
    if (!tutorial && h.serverPopup && !m_flags.serverPopupShown) {
        const auto popup = h.serverPopup();
        // The shown flag is set only after serverPopupShouldOpen agrees. A popup that is refused
        // lets the pass go on to the steps below and is asked about again in the next one.
        if (popup && h.serverPopupShouldOpen && h.serverPopupShouldOpen(popup->first, popup->second)) {
            m_flags.serverPopupShown = true;
            queue("serverPopup", [this] { open(m_hooks.openServerPopup, "openServerPopup"); });
            stopAt("server popup");
            return true;
        }
    }
    static constexpr const char* kHowItWorks = "AutoModeHowItWorksPanels";
    static constexpr const char* kFree = "AutoModeFreePanels";
    if (!tutorial && !m_flags.autoModePanels.count(kHowItWorks) && !attrTrue(entry_attr::kSeenAutoMode)) {
        // Two marks with different reach: the set entry is made at queueing time, so a pass that
        // comes before the action has run does not queue the panels twice, while the attribute is
        // stored when the action runs.
        m_flags.autoModePanels.insert(kHowItWorks);
        queue("autoMode", [this] {
            rt::callHook(m_hooks.openAutoMode, "entry chain: openAutoMode", kHowItWorks);
            store(entry_attr::kSeenAutoMode, true);
        });
        stopAt("auto mode");
        return true;
    }
    // A free offer whose end has passed does not hold back the steps after it.
    if (!tutorial && h.autoModeFreeEndMs) {
        const auto end = h.autoModeFreeEndMs();
        const double now = h.nowMs ? h.nowMs() : 0;
        // The end itself still counts: with an end of 1000, a time of 1000 offers the panels and
        // 1001 does not. No end at all skips the step.
        if (end && now <= *end && !m_flags.autoModePanels.count(kFree)) {
            m_flags.autoModePanels.insert(kFree);
            queue("autoModeFree", [this] {
                rt::callHook(m_hooks.openAutoMode, "entry chain: openAutoMode", kFree);
                store(entry_attr::kSeenAutoModeFree, true);
            });
            stopAt("auto mode free");
            return true;
        }
    }
    // Once the story has been offered in this run the step lets the list go on.
    if (!tutorial && h.rescueRoom && !m_flags.rescueRoomPopupShowed) {
        if (const auto room = h.rescueRoom()) {
            // The id is copied into the action, because the optional is gone by the time a queued
            // action runs. popupShowed is left to rescueStory, which sets it only when the player
            // is not in a room.
            queue("rescueStory", [this, id = *room] { rescueStory(id); });
            stopAt("rescue story");
            return true;
        }
    }
    // Opened directly, not through the queue. Two attributes are kept, so a player who already has
    // the spins but not the introduction sees the wheel without a second grant.
    if (!h.mobile && attrInt(entry_attr::kShowedWheelIntro) == 0) {
        open(h.openWheelIntro, "openWheelIntro");
        mark();
        // The free spins are stored as given only once they were.
        if (attrInt(entry_attr::kGotFreeSpins) == 0) {
            if (h.addSpins) {
                h.addSpins(kFreeSpins);
                store(entry_attr::kGotFreeSpins, 1);
            } else {
                rt::emptyHook("entry chain: addSpins");
            }
        }
        store(entry_attr::kShowedWheelIntro, 1);
        stopAt("wheel introduction");
        return true;
    }
    return false;
}

// Reached when no step ended the pass. It arms the registration offer again and sets listEnded,
// which stays true until the next doAnimations or a new lobby instance.
void EntryChain::endOfList() {
    queue("amazonPromotion", [this] { amazonPromotion(); });
    m_flags.lobby.showRegister = true;
    m_flags.lobby.popupsShowed = false;
    m_flags.lobby.listEnded = true;
    stopAt("end");
    // A player who went into a room meanwhile keeps the room's own bar.
    m_tweener.delayedCall(kTopBarRebuildS, [this] {
        if (ask(m_hooks.lobbyCurrent, true)) open(m_hooks.showTopBar, "showTopBar");
    }, rt::TweenTarget(m_life));
}

void EntryChain::whatsNewAction() {
    // Leaves before any flag changes, so the offer is still open when the player comes back to the
    // lobby.
    if (ask(m_hooks.inRoom, false)) return;
    // Offered once per run, whether it has content or not: an inactive
    // screen must not hold back the popups after it.
    m_flags.showWhatsNew = false;
    const bool active = ask(m_hooks.whatsNewActive, false);
    if (active && !m_flags.whatsNewAlreadyShowed) {
        m_flags.whatsNewAlreadyShowed = true;
        rt::callHook(m_hooks.openWhatsNew, "entry chain: openWhatsNew");
    }
    mark();
}

// Splits on commas and drops empty parts. rescueStory appends "," and an id even to an empty text,
// so ",12,7" is a normal value and gives "12" and "7".
std::vector<std::string> seenStories(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

void EntryChain::rescueStory(std::int32_t roomId) {
    // The player may have entered a room since the action was queued. Returning before the flag is
    // set keeps the story due for a later pass.
    if (ask(m_hooks.inRoom, false) || m_flags.rescueRoomPopupShowed) return;
    m_flags.rescueRoomPopupShowed = true;
    const std::string seen = attrText(entry_attr::kSeenRescueStories);
    const std::string id = std::to_string(roomId);
    bool known = false;
    // Whole entries are compared, since a search in the text would find room 1 inside ",12".
    for (const auto& entry : seenStories(seen)) known = known || entry == id;
    auto story = [this, roomId](int page, bool buttons) {
        rt::callHook(m_hooks.openStory, "entry chain: openStory", roomId, page, buttons);
    };
    // A room not yet in the list gets page 1 with buttons and is added: an empty text and room 12
    // become ",12". When room 12 comes up in a later run it is known and gets page 0 without
    // buttons, once per setting of storyShortShown.
    if (!known) {
        story(1, true);
        store(entry_attr::kSeenRescueStories, seen + "," + id);
    } else if (!m_flags.storyShortShown) {
        story(0, false);
        m_flags.storyShortShown = true;
    }
    mark();
}

void EntryChain::amazonPromotion() {
    // Two ways in: the window, which needs the amazon build and an attribute of 0, or the
    // activated attribute, which is enough by itself, even outside the window.
    const bool window = attrInt(entry_attr::kAmazonPromotion) == 0 && ask(m_hooks.amazonPromotionWindow, false) &&
                        m_hooks.amazon;
    if (!window && !attrTrue(entry_attr::kAmazonPromotionActivated)) return;
    rt::callHook(m_hooks.openStorePromotion, "entry chain: openStorePromotion", "FREE COINS!", 800);
    mark();
}

// Returns true when the start was queued, which ends the caller's pass. The save has to be loaded
// first, and a finished or running tutorial gives false. The loading screen goes up before
// queueing and stays until tutorialStart takes it down.
bool EntryChain::showTutorial() {
    if (!ask(m_hooks.saveLoaded, false) || ask(m_hooks.basicTutorialDone, true) || ask(m_hooks.tutorialShowing, false))
        return false;
    open(m_hooks.showLoading, "showLoading");
    queue("tutorialStart", [this] { tutorialStart(); });
    return true;
}

void EntryChain::tutorialStart() {
    const EntryChainHooks& h = m_hooks;
    // Tested again because the save state may have changed while the action waited in the queue.
    if (!ask(h.saveLoaded, false) || ask(h.basicTutorialDone, true)) {
        open(h.refundAtNextLoad, "refundAtNextLoad");
        return;
    }
    open(h.hideLoading, "hideLoading");
    open(h.resetXp, "resetXp");
    // Another popup is in the way: the flag records that the start is still owed, and nothing is
    // stamped or started.
    if (ask(h.upsellShowing, false) || !ask(h.noPopupOpen, true)) {
        m_flags.shouldRetryShowTutorial = true;
        return;
    }
    if (!m_flags.popupTutorialShowed && ask(h.lobbyCurrent, false)) {
        // Milliseconds to seconds: 1,700,000,000,000 becomes 1,700,000,000. Without a clock the
        // stamp is 0.
        if (h.stampDailyTimes) h.stampDailyTimes((h.nowMs ? h.nowMs() : 0) / 1000);
        open(h.startTutorial, "startTutorial");
        m_flags.popupTutorialShowed = true;
        mark();
    }
}

void EntryChain::showNotificationGiftPopup() {
    syncLobby();
    mark();
    std::optional<nlohmann::json> gift = m_hooks.nextGift ? m_hooks.nextGift() : std::nullopt;
    if (!gift) return;
    if (!m_hooks.openGiftPopup) return rt::emptyHook("entry chain: openGiftPopup");
    // The gift leaves the queue only once its popup stands.
    if (m_hooks.openGiftPopup(*gift) && m_hooks.takeGift) m_hooks.takeGift();
}

// The order matters: without a session it leaves before the reset, so a pending reset is kept for
// a later call, and the reset comes before the test, which reads the flags it clears. All flags
// are set before the popup opens, so a call made from inside the opening is turned away.
void EntryChain::showStarterPackManagerPopup() {
    syncLobby();
    if (!ask(m_hooks.sessionConnected, false)) return;
    resetShowStarterPackPromotionPopup();
    if (ask(m_hooks.paymentsReady, false) && ask(m_hooks.starterPack.available, false) && !starterPackShown() &&
        !ask(m_hooks.webGuest, false) && !ask(m_hooks.tutorialShowing, false) && m_flags.lobby.showStarterPack) {
        m_flags.lobby.showStarterPack = false;
        // Also read by showPromotionPopup, which stays closed while this is set.
        m_flags.popupStarterShowed = true;
        m_flags.starterPopupShown = true;
        open(m_hooks.starterPack.open, "starterPack.open");
    }
}

// Built like the starter pack's method, and tied to it through popupStarterShowed: a starter pack
// already shown blocks the promotion, and a promotion shown here makes a starter pack action still
// in the queue return at once.
void EntryChain::showPromotionPopup() {
    syncLobby();
    if (!ask(m_hooks.sessionConnected, false)) return;
    resetShowPromotionPopup();
    if (!m_flags.popupStarterShowed && ask(m_hooks.paymentsReady, false) && ask(m_hooks.promotion.available, false) &&
        !m_flags.promotionPopupShown && !ask(m_hooks.webGuest, false) && !ask(m_hooks.tutorialShowing, false) &&
        m_flags.lobby.showPromotion) {
        m_flags.lobby.showPromotion = false;
        if (m_hooks.resetPromotionSessions) m_hooks.resetPromotionSessions();
        m_flags.promotionPopupShown = true;
        m_flags.popupStarterShowed = true;
        open(m_hooks.promotion.open, "promotion.open");
    }
}

// For promotions that become available after a pass has gone by. The shown flags are tested before
// showPromotionPopup can reset them, so a pending reset is not carried out from here once either
// popup has been shown.
void EntryChain::onPromotionsInit() {
    syncLobby();
    if (!ask(m_hooks.promotion.available, false) || m_flags.promotionPopupShown || m_flags.popupStarterShowed) return;
    showPromotionPopup();
    mark();
}

void EntryChain::showWhatsNewCRMPopUp() {
    syncLobby();
    if (!ask(m_hooks.sessionConnected, false)) return;
    resetWhatsNewCRMPopUp();
    if (ask(m_hooks.webGuest, false) || ask(m_hooks.tutorialShowing, false) || m_flags.whatsNewCrmShown) return;
    m_flags.whatsNewCrmShown = true;
    open(m_hooks.openWhatsNewCampaign, "openWhatsNewCampaign");
}

// The request waits until there is something to reset. If it is set before the first showing, the
// first call shows the popup, the second clears both flags and shows it again, and the third is
// turned away.
void EntryChain::resetWhatsNewCRMPopUp() {
    if (!m_flags.shouldResetWhatsNewCRMPopUp || !m_flags.whatsNewCrmShown) return;
    m_flags.shouldResetWhatsNewCRMPopUp = false;
    m_flags.whatsNewCrmShown = false;
}

// Waits for a shown promotion, like the campaign's reset. It also clears popupStarterShowed, which
// showPromotionPopup set and which would otherwise keep the promotion closed.
void EntryChain::resetShowPromotionPopup() {
    if (!m_flags.shouldResetPromotionPopup || !m_flags.promotionPopupShown) return;
    m_flags.lobby.showPromotion = true;
    m_flags.promotionPopupShown = false;
    m_flags.popupStarterShowed = false;
    m_flags.shouldResetPromotionPopup = false;
}

// Unlike the other two resets, this one does not wait for a showing. forgetShown is needed because
// starterPackShown also asks the hook, which could still answer yes after the flags are cleared.
void EntryChain::resetShowStarterPackPromotionPopup() {
    if (!m_flags.shouldResetStarterPackPromotionPopup) return;
    m_flags.lobby.showStarterPack = true;
    m_flags.popupStarterShowed = false;
    m_flags.starterPopupShown = false;
    if (m_hooks.starterPack.forgetShown) m_hooks.starterPack.forgetShown();
    m_flags.shouldResetStarterPackPromotionPopup = false;
}

// Either memory is enough: the flag set when this chain opened the pack, or what the hook itself
// reports.
bool EntryChain::starterPackShown() const {
    return m_flags.starterPopupShown || ask(m_hooks.starterPack.shown, false);
}

// The list is kept by hand, so a hook added to the struct is reported as missing only once it has
// a line here. The two offer groups are judged by their available slot alone; an unset open does
// not show up.
std::vector<std::string> EntryChainHooks::missingSlots() const {
    return rt::unsetSlots("entry chain", {RT_SLOT(*this, queue),
                                          RT_SLOT(*this, popupListIdle),
                                          RT_SLOT(*this, noPopupOpen),
                                          RT_SLOT(*this, storeOpen),
                                          RT_SLOT(*this, lobbyCurrent),
                                          RT_SLOT(*this, inRoom),
                                          RT_SLOT(*this, lobbyInstance),
                                          RT_SLOT(*this, saveLoaded),
                                          RT_SLOT(*this, attribute),
                                          RT_SLOT(*this, setAttribute),
                                          RT_SLOT(*this, nowMs),
                                          RT_SLOT(*this, showRefundNotice),
                                          RT_SLOT(*this, showTopBar),
                                          RT_SLOT(*this, hasTeamBoard),
                                          RT_SLOT(*this, collapseTeamBoard),
                                          RT_SLOT(*this, roomTutorialShowing),
                                          RT_SLOT(*this, tutorialShowing),
                                          RT_SLOT(*this, guestFirstTime),
                                          RT_SLOT(*this, webGuest),
                                          RT_SLOT(*this, checkNotificationsArray),
                                          RT_SLOT(*this, giftRecordsLoaded),
                                          RT_SLOT(*this, giftWaiting),
                                          RT_SLOT(*this, nextGift),
                                          RT_SLOT(*this, takeGift),
                                          RT_SLOT(*this, openGiftPopup),
                                          RT_SLOT(*this, inboxHasNew),
                                          RT_SLOT(*this, openInbox),
                                          RT_SLOT(*this, interstitialEnabled),
                                          RT_SLOT(*this, requestPlacement),
                                          RT_SLOT(*this, basicTutorialDone),
                                          RT_SLOT(*this, showLoading),
                                          RT_SLOT(*this, hideLoading),
                                          RT_SLOT(*this, refundAtNextLoad),
                                          RT_SLOT(*this, resetXp),
                                          RT_SLOT(*this, upsellShowing),
                                          RT_SLOT(*this, stampDailyTimes),
                                          RT_SLOT(*this, startTutorial),
                                          RT_SLOT(*this, acceptDoorMoves),
                                          RT_SLOT(*this, friendsLoaded),
                                          RT_SLOT(*this, checkWeeklyBonus),
                                          RT_SLOT(*this, syncQuests),
                                          RT_SLOT(*this, collectionCompleted),
                                          RT_SLOT(*this, showCollectionComplete),
                                          RT_SLOT(*this, openAccountCreation),
                                          RT_SLOT(*this, merging),
                                          RT_SLOT(*this, whatsNewActive),
                                          RT_SLOT(*this, openWhatsNew),
                                          RT_SLOT(*this, serverPopup),
                                          RT_SLOT(*this, serverPopupShouldOpen),
                                          RT_SLOT(*this, openServerPopup),
                                          RT_SLOT(*this, autoModeFreeEndMs),
                                          RT_SLOT(*this, openAutoMode),
                                          RT_SLOT(*this, rescueRoom),
                                          RT_SLOT(*this, openStory),
                                          RT_SLOT(*this, openWheelIntro),
                                          RT_SLOT(*this, addSpins),
                                          RT_SLOT(*this, amazonPromotionWindow),
                                          RT_SLOT(*this, openStorePromotion),
                                          RT_SLOT(*this, vipPopupDue),
                                          RT_SLOT(*this, openVipPopup),
                                          RT_SLOT(*this, sessionConnected),
                                          RT_SLOT(*this, paymentsReady),
                                          {"starterPack", static_cast<bool>(starterPack.available)},
                                          {"promotion", static_cast<bool>(promotion.available)},
                                          RT_SLOT(*this, resetPromotionSessions),
                                          RT_SLOT(*this, openWhatsNewCampaign)});
}

} // namespace lobby
