/*
 * Fetches a guest's record in a chain of callbacks: look up the secret, connect as the guest, load
 * its object, then let the account take the record over on its own connection. The outcome reaches
 * the caller as a record, as "none", or as a failure. "None" and failure must stay apart, because
 * the merge code closes a switch on the first and leaves it open on the second. The guest's
 * connection is held in one member, so loads are meant to run one at a time.
 */
#include "service/GuestClientRecords.h"

#include "runtime/core/DebugOut.h"
#include "service/SaveValues.h"

namespace svc {

void GuestClientRecords::load(const std::string& key, std::function<void(std::optional<nlohmann::json>)> answer,
                              std::function<void()> failed) {
    const auto secret = m_credentials.secret(key);
    if (!secret || secret->empty()) {
        rt::debugOut("guest record: no credential of this guest on the device; no record to merge");
        return answer(std::nullopt);
    }
    m_connector.connect(
        m_life, m_gameId, "public", key, *secret,
        [this, key, guestSecret = *secret, answer, failed](gs::ClientPtr client) {
            // A missing client is a failure, not an empty record, so the switch is not closed over
            // progress that was never read.
            if (!client) return failed();
            // Held until the hand-over has answered; each way out below resets it before calling
            // back, so a callback never finds the old connection still kept here.
            m_client = client;
            m_client->objectDatabase().loadMyPlayerObject(
                m_life,
                [this, key, guestSecret, answer](gs::ObjectPtr object) {
                    const gs::DbObject* data = object ? object->props().getObject("data") : nullptr;
                    // Connected, but the guest has stored nothing: this ends as "none" and skips
                    // the hand-over.
                    if (!data) {
                        m_client.reset();
                        return answer(std::nullopt);
                    }
                    // The record is turned into JSON now, since the loaded object may be gone by
                    // the time the hand-over answers. That copy is the fallback when nothing was
                    // handed over.
                    handOver(key, guestSecret, [this, answer, record = toJson(*data)](std::optional<nlohmann::json> handed) {
                        m_client.reset();
                        answer(handed ? std::move(*handed) : record);
                    });
                },
                [this, failed](const gs::Error& e) {
                    m_client.reset();
                    rt::debugOut("guest record: the load failed: " + e.message);
                    failed();
                });
        },
        [failed](const gs::Error& e) {
            rt::debugOut("guest record: the guest's connection was refused: " + e.message);
            failed();
        });
}

// Has no failure path of its own: no account, a refusal or an answer without a record all end in
// `then` with none, and load() goes on with its copy.
void GuestClientRecords::handOver(const std::string& guestId, const std::string& secret,
                                  std::function<void(std::optional<nlohmann::json>)> then) {
    const gs::ClientPtr account = m_account ? m_account() : nullptr;
    // An account with the guest's own id is the same player, so there is nothing to move between
    // two records.
    if (!account || !account->connected() || account->connectUserId() == guestId) return then(std::nullopt);
    gs::DbObject proof;
    proof.set("guest", gs::Value(guestId));
    proof.set("secret", gs::Value(secret));
    account->objectDatabase().createObject(
        m_life, "GuestHandOver", account->connectUserId(), std::move(proof),
        [then](gs::ObjectPtr answer) {
            const gs::DbObject* handed = answer ? answer->props().getObject("record") : nullptr;
            then(handed ? std::optional<nlohmann::json>(toJson(*handed)) : std::nullopt);
        },
        [then](const gs::Error& e) {
            rt::debugOut("guest record: the service took no hand-over of the guest's counts: " + e.message);
            then(std::nullopt);
        });
}

} // namespace svc
