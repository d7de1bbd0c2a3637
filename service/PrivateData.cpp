/*
 * Brings a stored private record into line with the player's profile through asynchronous steps:
 * load or create the record, compare its fields, write the differences and finish. The load and
 * the save each arm the shared retry slot with their own step, so loaded() has to empty the slot
 * before compareAndSave() can take it. Every path that finishes goes through end(), which frees
 * the slot for the login's other steps.
 */
#include "service/PrivateData.h"

#include <cstdio>
#include <ctime>

#include "runtime/core/EpochClock.h"
#include "service/RetrySlot.h"

namespace svc {

std::string PrivateData::utcDate(double unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[48];
    // tm_year counts from 1900 and tm_mon from 0, so 0 seconds gives "1970-01-01".
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return out;
}

void PrivateData::start(gs::ClientPtr client, const std::string& userId, const Profile& profile) {
    if (!client) return;
    m_client = std::move(client);
    m_key = "fb" + userId;
    m_profile = profile;
    m_running = true;
    load();
}

void PrivateData::load() {
    if (!m_client) return;
    m_slot.start(m_life.guard([this] { load(); }));
    // The first attempt shows no message; the second shows 1, the number of attempts made before
    // it.
    if (m_loadAttempts > 0) m_showLoading("Retrieving Profile Data " + std::to_string(m_loadAttempts));
    ++m_loadAttempts;
    m_client->objectDatabase().loadOrCreate(
        m_life, "PrivateData", m_key,
        [this](gs::ObjectPtr record) {
            if (record) loaded(std::move(record));
        },
        [this](const gs::Error&) {
            // The attempt was counted before the request went out, so an error gives up once three
            // are counted; earlier errors leave the running timer to call load() again.
            if (m_loadAttempts >= 3) end();
        });
}

void PrivateData::loaded(gs::ObjectPtr record) {
    m_slot.stop();
    m_record = std::move(record);
    m_showLoading("Processing Profile Data");
    compareAndSave();
}

void PrivateData::compareAndSave() {
    if (!m_record) return end();
    const std::pair<const char*, const std::string*> fields[] = {
        {"name", &m_profile.name},         {"gender", &m_profile.gender},
        {"email", &m_profile.email},       {"birthday", &m_profile.birthday},
        {"location_id", &m_profile.locationId}, {"location_name", &m_profile.locationName}};
    int changed = 0;
    auto& props = m_record->props();
    for (const auto& [field, value] : fields) {
        const gs::Value* stored = props.find(field);
        // A field that is missing or not a text counts as different, even when the profile's value
        // is empty.
        if (stored && stored->text() && *stored->text() == *value) continue;
        props.set(field, gs::Value(*value));
        ++changed;
    }
    if (changed == 0) return end();
    m_slot.start(m_life.guard([this] { compareAndSave(); }));
    ++m_saves;
    m_showLoading("Completing Profile Initialization " + std::to_string(m_saves));
    props.set("created", gs::Value(utcDate(rt::EpochClock::nowSeconds())));
    props.set("needs_importing", gs::Value(true));
    m_client->objectDatabase().saveChanges(m_life, m_record, false, false, [this] { end(); },
                                           [](const gs::Error&) {});
}

void PrivateData::end() {
    m_slot.stop();
    m_record.reset();
    m_running = false;
    m_showLoading("Completing Profile Data Setup");
}

} // namespace svc
