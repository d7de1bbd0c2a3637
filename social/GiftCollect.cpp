/*
 * Takes a gift message through local checks, a claim at the service and the bookkeeping after it.
 * Messages that are read, not gifts or over the day's cap end before the claim. The read state is
 * looked up again when the answer arrives, because another claim for the same message may have
 * finished meanwhile. Only "paid" and "again" reach the credit, the day's count and the read mark,
 * in that order, before the caller hears Collected.
 */
#include "social/GiftCollect.h"

#include "framework/dev/Dev.h"
#include "social/Gifts.h"
#include "social/Messages.h"

namespace social {

namespace {

bool isCoins(const std::string& kind) { return kind == COINS || kind == SEND_TEN_COINS; }

// Whether the stored message is read: a copy the caller holds may be older.
bool storedRead(Messages* messages, const std::string& uid) {
    if (!messages) return false;
    // A uid that is not in the list counts as unread.
    for (const WrpMessage& m : messages->messages())
        if (m.uid == uid) return m.read;
    return false;
}

} // namespace

bool GiftCollect::maximumReached(const std::string& kind) {
    if (!m_ctx.messages || !m_ctx.gifts) return false;
    const auto cap = m_ctx.messages->caps().of(kind);
    // A kind without a cap is never at its maximum; with a cap of 5, the fifth gift received today
    // reaches it.
    return cap && static_cast<int>(m_ctx.gifts->getTodayReceived(kind)) >= *cap;
}

void GiftCollect::collect(const WrpMessage& message, std::function<void(CollectOutcome)> done) {
    auto finish = [done](CollectOutcome o) {
        if (done) done(o);
    };
    // A stale copy of a collected gift collects nothing.
    if (message.read || message.type != "gift" || storedRead(m_ctx.messages, message.uid))
        return finish(CollectOutcome::Failed);
    if (maximumReached(message.data)) return finish(CollectOutcome::MaximumReached);
    if (!m_ctx.claim) return finish(CollectOutcome::Failed);
    // The message is captured by copy, as the caller's reference may be gone when the answer
    // comes. This object must outlive a pending claim.
    m_ctx.claim(message.uid, [this, message, finish](const std::string& status, const std::string& kind, int amount) {
        // A second collect asked before the first one's answer: the service
        // answers it "again", but this save holds the gift already.
        if (storedRead(m_ctx.messages, message.uid)) return finish(CollectOutcome::Failed);
        if (status == "capped") return finish(CollectOutcome::MaximumReached);
        if (status == GiftCollectContext::OFFLINE) {
            fw::Dev::log("inbox: gift " + message.uid + " is not collected: the service cannot be reached");
            return finish(CollectOutcome::Failed);
        }
        if (status != "paid" && status != "again") {
            fw::Dev::log("inbox: the service knows no gift " + message.uid + " (" + status + ")");
            return finish(CollectOutcome::Unknown);
        }
        if (kind != message.data) fw::Dev::log("inbox: gift " + message.uid + " is " + kind + " at the service");
        // The flag is false only for coins answered "again"; tickets answered "again" still pass
        // true.
        if (m_ctx.credit) m_ctx.credit(kind, amount, status == "paid" || !isCoins(kind));
        WrpMessage read = message;
        read.read = true;
        read.readTime = m_ctx.lastTimeStamp ? m_ctx.lastTimeStamp() : 0;
        // Counted under the kind the service named, which may differ from the message's.
        if (m_ctx.gifts) m_ctx.gifts->saveTodayReceived(kind);
        if (m_ctx.messages) m_ctx.messages->update(read);
        finish(CollectOutcome::Collected);
    });
}

} // namespace social
