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
        [this, answer, failed](gs::ClientPtr client) {
            if (!client) return failed();
            m_client = client;
            m_client->objectDatabase().loadMyPlayerObject(
                m_life,
                [this, answer](gs::ObjectPtr object) {
                    const gs::DbObject* data = object ? object->props().getObject("data") : nullptr;
                    if (!data) {
                        m_client.reset();
                        return answer(std::nullopt);
                    }
                    handOver([this, answer, record = toJson(*data)] {
                        m_client.reset();
                        answer(record);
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

void GuestClientRecords::handOver(std::function<void()> then) {
    const std::string account = m_account ? m_account() : std::string();
    if (account.empty()) return then();
    m_client->objectDatabase().createObject(
        m_life, "GuestHandOver", account, {}, [then](gs::ObjectPtr) { then(); },
        [then](const gs::Error& e) {
            rt::debugOut("guest record: the service took no hand-over of the guest's counts: " + e.message);
            then();
        });
}

} // namespace svc
