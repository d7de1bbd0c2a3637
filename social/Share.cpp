/*
 * Manages the player's shares, each known by a key of user id, underscore and time.
 * saveCurrentShare() lists the key in the save and creates a Sharing record for it; init() later
 * deletes expired shares and loads the others, and handle() pays out what friends claimed. A
 * payout is first written to the record and only then granted, so the record's counts decide what
 * is still owed. Keys received from others are kept only in the save.
 */
#include "social/Share.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "runtime/data/XmlNode.h"
#include "service/Save.h"

namespace social {

namespace {

constexpr double kDay = 86400;

// Accepts a number or a text that starts with one; a missing field or anything else counts as 0.
std::int64_t counter(const gs::DbObject& record, const char* field) {
    const gs::Value* v = record.find(field);
    if (!v) return 0;
    if (auto n = v->asNumber()) return static_cast<std::int64_t>(*n);
    if (const std::string* t = v->text()) {
        try {
            return std::stoll(*t);
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// A null node, or an attribute that stod cannot read, gives 0, so incomplete game data does not
// stop the start.
double number(const rt::XmlNode& node, const char* attribute) {
    try {
        return node ? std::stod(node.attribute(attribute)) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

SharingData readSharingData(const rt::XmlNode& root) {
    SharingData d;
    if (!root) return d;
    const rt::XmlNode power = root.child("power_up");
    d.deleteDays = number(power, "deleteDays");
    d.totalReceive = static_cast<std::int64_t>(number(power, "totalReceive"));
    d.nextHours = number(power, "nextHours");
    if (const rt::XmlNode coins = root.child("coins")) d.coinsAmount = coins.attribute("amount");
    if (const rt::XmlNode tickets = root.child("tickets")) d.ticketsAmount = tickets.attribute("amount");
    return d;
}

std::optional<double> Share::shareTime(const std::string& key) {
    // Splits at the first underscore, so the user id must not contain one: 77_1700000000 gives
    // 1700000000. A key without a readable time gives none, which deleteOldSharing() treats as
    // expired.
    const auto sep = key.find('_');
    if (sep == std::string::npos) return std::nullopt;
    try {
        return std::stod(key.substr(sep + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

nlohmann::json& Share::record() {
    nlohmann::json& r = m_ctx.save->getAttribute("sharing", nlohmann::json::object());
    if (!r.is_object()) r = nlohmann::json::object();
    return r;
}

nlohmann::json& Share::list(const char* name) {
    nlohmann::json& l = svc::Save::getAttributeFromObject(record(), name, nlohmann::json::array());
    if (!l.is_array()) l = nlohmann::json::array();
    return l;
}

void Share::report(const std::string& details) {
    // Goes to the service's error log when there is a client, otherwise to the local development
    // log.
    gs::Client* client = m_ctx.client ? m_ctx.client() : nullptr;
    if (client) client->errorLog().writeError("keyshare", details, "", {});
    else fw::Dev::log("keyshare: " + details);
}

void Share::init() {
    if (m_initialised) return;
    m_initialised = true;
    // Must come before deleteOldSharing(), which takes its age limit from this data.
    if (m_ctx.data) m_data = m_ctx.data();
    deleteOldSharing();
}

double Share::lastShare(const std::string& type) {
    const nlohmann::json& t = svc::Save::getAttributeFromObject(record(), type, 0);
    return t.is_number() ? t.get<double>() : 0;
}

void Share::setLastShare(const std::string& type, double time) {
    record()[type] = time;
    m_ctx.save->save();
}

bool Share::unlockPowerUp() {
    // With nextHours 24, a share at 1000000 unlocks the next one just after 1086400. A player who
    // never shared has a last time of 0, which is long past.
    return m_ctx.clock.now() - lastShare(POWER_UP) > m_data.nextHours * 3600;
}

int Share::hoursLeft() {
    // The cast drops the fraction: with nextHours 24 and 22.5 hours gone, 1.5 hours are left and
    // the result is 1. In the last hour it is 0 while unlockPowerUp() is still false, and well
    // after the wait it turns negative.
    return static_cast<int>((m_data.nextHours * 3600 - (m_ctx.clock.now() - lastShare(POWER_UP))) / 3600);
}

void Share::addAllShareReceive(const std::string& key) {
    if (key.empty()) return report("Null keyshare skipped at addAllShareReceive()");
    nlohmann::json& l = list("allShareReceive");
    // A key already listed is not added again, and nothing is saved.
    if (std::find(l.begin(), l.end(), nlohmann::json(key)) != l.end()) return;
    l.push_back(key);
    m_ctx.save->save();
}

bool Share::hasShareReceive(const std::string& key) {
    if (key.empty()) {
        report("Null keyshare detected at hasShareReceive()");
        return false;
    }
    const nlohmann::json& l = list("allShareReceive");
    return std::find(l.begin(), l.end(), nlohmann::json(key)) != l.end();
}

void Share::saveCurrentShare(double time, const std::string& type) {
    // Restarts the waiting time even when there is no client to create the record.
    setLastShare(type, time);
    // The time is cut to whole seconds, so two shares within one second have the same key and are
    // listed once.
    const std::string key = (m_ctx.userId ? m_ctx.userId() : std::string()) + "_" +
                            std::to_string(static_cast<long long>(time));
    nlohmann::json& sent = list("allShareSend");
    if (std::find(sent.begin(), sent.end(), nlohmann::json(key)) == sent.end()) {
        sent.push_back(key);
        m_ctx.save->save();
    }
    gs::Client* client = m_ctx.client ? m_ctx.client() : nullptr;
    if (!client) return;
    // These are the starting values handle() works from: available is not 0, so the share is not
    // withdrawn, and claimed is not 1, so nothing is paid yet.
    gs::DbObject props;
    props.set("nameSent", m_ctx.playerName ? m_ctx.playerName() : std::string());
    props.set("type", type);
    props.set("active", 1);
    props.set("available", 1);
    props.set("claimed", 0);
    props.set("claimCount", 0);
    props.set("receiveCount", 0);
    props.set("from", "");
    props.set("nameClaimed", "");
    client->objectDatabase().createObject(
        m_life, "Sharing", key, std::move(props), [](gs::ObjectPtr) {},
        [key](const gs::Error& e) { fw::Dev::log("sharing: the record " + key + " was not made: " + e.message); });
}

void Share::removeSent(const std::string& key) {
    nlohmann::json& sent = list("allShareSend");
    sent.erase(std::remove(sent.begin(), sent.end(), nlohmann::json(key)), sent.end());
    m_ctx.save->save();
}

void Share::deleteOldSharing() {
    gs::Client* client = m_ctx.client ? m_ctx.client() : nullptr;
    const double now = m_ctx.clock.now();
    const double maxAge = m_data.deleteDays * kDay;
    // A copy, because removeSent() changes the stored list while this loop is running.
    const nlohmann::json sent = list("allShareSend");
    for (std::size_t i = sent.size(); i-- > 0;) {
        const std::string key = sent[i].is_string() ? sent[i].get<std::string>() : std::string();
        if (key.empty()) {
            report("Null keyshare skipped at loadKeyShare().");
            continue;
        }
        const auto time = shareTime(key);
        // With deleteDays 7 the limit is 604800 seconds. Age is taken from the key alone, so an
        // expired share goes without its record being loaded.
        if (!time || now - *time > maxAge) {
            if (client)
                client->objectDatabase().deleteKeys(m_life, "Sharing", {key}, [] {}, [key](const gs::Error& e) {
                    fw::Dev::log("sharing: the record " + key + " was not deleted: " + e.message);
                });
            // The local entry goes whether or not the delete of the record succeeds, or a client
            // exists at all.
            removeSent(key);
            continue;
        }
        if (client)
            client->objectDatabase().load(m_life, "Sharing", key, [this](gs::ObjectPtr o) { handle(o); },
                                          [key](const gs::Error& e) {
                                              fw::Dev::log("sharing: the record " + key + " did not load: " + e.message);
                                          });
    }
    // This loop works on the stored list itself; going backwards keeps the remaining indexes valid
    // after an erase, and the single save below covers all removals.
    nlohmann::json& received = list("allShareReceive");
    for (std::size_t i = received.size(); i-- > 0;) {
        const std::string key = received[i].is_string() ? received[i].get<std::string>() : std::string();
        if (key.empty()) report("Null keyshare skipped at deleteAllShareReceive().");
        const auto time = shareTime(key);
        // An empty key or one without a readable time is removed here too.
        if (key.empty() || !time || now - *time > maxAge) received.erase(received.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_ctx.save->save();
}

void Share::handle(const gs::ObjectPtr& object) {
    if (!object) return;
    gs::Client* client = m_ctx.client ? m_ctx.client() : nullptr;
    if (!client) return;
    gs::DbObject& r = object->props();
    const std::string key = object->key();
    // Only a record that says 0 is withdrawn; one without the field is not.
    const bool withdrawn = r.has("available") && counter(r, "available") == 0;
    // The key is captured by value and the client is looked up again, because this can run from a
    // later callback, when the object or the client may be gone.
    const auto drop = [this, key] {
        gs::Client* c = m_ctx.client ? m_ctx.client() : nullptr;
        if (c) c->objectDatabase().deleteKeys(m_life, "Sharing", {key}, [] {}, [](const gs::Error&) {});
        removeSent(key);
    };
    // Friends' claims are paid before a withdrawn share goes.
    if (counter(r, "claimed") != 1 || r.getString("type") != POWER_UP) {
        if (withdrawn) drop();
        return;
    }
    const std::int64_t total = m_data.totalReceive;
    // Claims beyond totalReceive are not paid: 12 claims with a total of 10 count as 10.
    const std::int64_t capped = std::min(counter(r, "claimCount"), total);
    const std::int64_t received = counter(r, "receiveCount");
    // The payout the record counts is asked again while its power-ups are
    // not in the stock: the service tells the ids it drew for it (or draws
    // them now), and the next payout waits, so the one open is always the
    // one the record names.
    if (received > 0 && m_ctx.powerUpsAdded && !m_ctx.powerUpsAdded(key, received)) {
        // The bound of 1 << 20 keeps the 64-bit count within int for the cast.
        if (m_ctx.grantPowerUps) m_ctx.grantPowerUps(key, received, static_cast<int>(std::min<std::int64_t>(received, 1 << 20)));
        // Leaves before drop() can run, so a withdrawn record also stays until this payout has
        // arrived.
        return;
    }
    // With claimCount 5, receiveCount 3 and a total of 10, capped is 5 and 2 are granted;
    // receiveCount then becomes 5, so the next visit grants none of them again. The lower bound of
    // 0 keeps a claimCount below receiveCount from giving a negative grant.
    const int grant = static_cast<int>(std::max<std::int64_t>(0, capped - received));
    // Once receiveCount has reached the total, the record is closed with 2 instead, and later
    // visits stop at the claimed test above. This happens on the visit after the last payout, not
    // together with it.
    if (received < total) r.set("receiveCount", capped);
    else r.set("claimed", 2);
    client->objectDatabase().saveChanges(
        m_life, object, true, false,
        [this, key, capped, grant, withdrawn, drop] {
            // The record counts the payout now: the power-ups are the player's.
            if (grant > 0 && m_ctx.grantPowerUps) m_ctx.grantPowerUps(key, capped, grant);
            if (withdrawn) drop();
        },
        // Unsaved, the claims stay unpaid on the record: it is kept, withdrawn
        // or not, so the next start pays them.
        [key](const gs::Error& e) {
            fw::Dev::log("sharing: the record " + key + " was not saved, nothing is paid: " + e.message);
        });
}

} // namespace social
