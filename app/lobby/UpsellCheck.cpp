/*
 * Runs the lobby's closing checks as a fixed sequence of hooks from m_steps, where an unset hook
 * is skipped and an unset question counts as no. checkInfoUpsell is the entry: it copies the
 * profile once, then hands over to continueCheckInfoUpsell. Two parts finish later: like answers
 * come back through onSuccessLike, and the popup waits on a loop timer held in m_retry. release
 * stops that timer and drops the guarded callbacks.
 */
#include "app/lobby/UpsellCheck.h"
#include "runtime/core/Wiring.h"

namespace bingo {

UpsellCheck::~UpsellCheck() {
    if (m_retry) m_loop.cancelTimer(m_retry);
}

void UpsellCheck::release() {
    if (m_retry) m_loop.cancelTimer(m_retry);
    // Zeroed so that the destructor, which runs this same test later, does not cancel the timer a
    // second time.
    m_retry = 0;
    m_life.reset();
}

void UpsellCheck::checkInfoUpsell() {
    if (yes(m_steps.upsellDone)) return continueCheckInfoUpsell();
    saveUserInfo();
    run(m_steps.setUpsellDone);
    // A first run stops here without the follow-up steps. The isFirstTime branch in
    // continueCheckInfoUpsell is therefore met when upsellDone was already set on entry.
    if (yes(m_steps.isFirstTime)) {
        run(m_steps.clearFirstTime);
        run(m_steps.markNeedsExporting);
        return;
    }
    continueCheckInfoUpsell();
}

bool UpsellCheck::saveUserInfo() {
    if (!m_steps.profileReady || !m_steps.profileReady() || !m_steps.profile) return false;
    const nlohmann::json profile = m_steps.profile();
    nlohmann::json stored = m_steps.readPrivateUserInfo ? m_steps.readPrivateUserInfo() : nlohmann::json::object();
    if (!stored.is_object()) stored = nlohmann::json::object();
    bool changed = false;
    // A missing key and a non-string value both read as an empty string. A key absent on both
    // sides is thus no change, while a stored email the profile no longer has is overwritten with
    // "".
    auto text = [](const nlohmann::json& object, const char* key) {
        if (!object.is_object()) return std::string();
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    for (const char* key : kUserInfoKeys) {
        const std::string now = text(profile, key);
        if (now == text(stored, key)) continue;
        stored[key] = now;
        changed = true;
    }
    if (changed && m_steps.writePrivateUserInfo) m_steps.writePrivateUserInfo(stored);
    return changed;
}

void UpsellCheck::continueCheckInfoUpsell() {
    if (yes(m_steps.isFirstTime)) {
        run(m_steps.refreshTickets);
        if (m_steps.web) run(m_steps.addMailingRecord);
    }
    run(m_steps.consumeRequests);
    if (m_steps.web && !yes(m_steps.likeRewarded)) run(m_steps.requestLikes);
    if (m_steps.web || yes(m_steps.fbConnected)) run(m_steps.disposeLobbySounds);
    run(m_steps.hideLoading);
    // mergePending has to be read before clearGuestUpsell below, which may close the switch it
    // depends on. The export mark precedes save so that the saved record carries it.
    if (!m_steps.web && yes(m_steps.mergePending)) {
        if (yes(m_steps.fbConnected)) showUpsellFacebook();
        run(m_steps.markNeedsExporting);
        run(m_steps.save);
        run(m_steps.markMergeDone);
    }
    run(m_steps.clearGuestUpsell);
    run(m_steps.addSavingIcon);
}

void UpsellCheck::onSuccessLike(const nlohmann::json& result) {
    // A malformed answer ends the check quietly, with neither a reward nor the like prompt.
    if (!result.is_object() || !result.contains("data") || !result["data"].is_array()) return;
    for (const auto& like : result["data"]) {
        if (m_steps.likePageId.empty() || !like.is_object() || !like.contains("id")) continue;
        const auto& id = like["id"];
        if (!(id.is_string() && id.get<std::string>() == m_steps.likePageId)) continue;
        run(m_steps.grantLikeReward);
        // Stops at the first match, so an answer that lists the page twice grants one reward.
        return;
    }
    // The prompt is shown only after the last page: each further page comes back through this
    // method.
    if (m_steps.hasNextPage && m_steps.hasNextPage(result)) {
        if (m_steps.requestNextPage) m_steps.requestNextPage(result);
        return;
    }
    run(m_steps.showLikeUs);
}

void UpsellCheck::showUpsellFacebook() {
    // When the timer calls this, its id is already spent, and release must not cancel it.
    m_retry = 0;
    // Counts the successful try too: a lobby blocked at 0 and 1000 ms and clear at 2000 ms gives
    // 3.
    ++m_tries;
    if (yes(m_steps.lobbyClear)) {
        if (m_steps.openUpsellPopup && !m_steps.openUpsellPopup()) run(m_steps.removeUpsellPopups);
        return;
    }
    m_retry = m_loop.setTimeout(kPopupRetryMs, m_life.guard([this] { showUpsellFacebook(); }));
}

// The list is kept by hand: a hook added to UpsellSteps is reported only if it is also named here.
// web and likePageId are plain values and stay out.
std::vector<std::string> UpsellSteps::missingSlots() const {
    return rt::unsetSlots("upsell check", {RT_SLOT(*this, upsellDone),
                            RT_SLOT(*this, setUpsellDone),
                            RT_SLOT(*this, isFirstTime),
                            RT_SLOT(*this, clearFirstTime),
                            RT_SLOT(*this, markNeedsExporting),
                            RT_SLOT(*this, save),
                            RT_SLOT(*this, profileReady),
                            RT_SLOT(*this, profile),
                            RT_SLOT(*this, readPrivateUserInfo),
                            RT_SLOT(*this, writePrivateUserInfo),
                            RT_SLOT(*this, refreshTickets),
                            RT_SLOT(*this, addMailingRecord),
                            RT_SLOT(*this, consumeRequests),
                            RT_SLOT(*this, likeRewarded),
                            RT_SLOT(*this, requestLikes),
                            RT_SLOT(*this, hasNextPage),
                            RT_SLOT(*this, requestNextPage),
                            RT_SLOT(*this, grantLikeReward),
                            RT_SLOT(*this, showLikeUs),
                            RT_SLOT(*this, fbConnected),
                            RT_SLOT(*this, disposeLobbySounds),
                            RT_SLOT(*this, hideLoading),
                            RT_SLOT(*this, mergePending),
                            RT_SLOT(*this, markMergeDone),
                            RT_SLOT(*this, clearGuestUpsell),
                            RT_SLOT(*this, lobbyClear),
                            RT_SLOT(*this, openUpsellPopup),
                            RT_SLOT(*this, removeUpsellPopups),
                            RT_SLOT(*this, addSavingIcon)});
}

} // namespace bingo
