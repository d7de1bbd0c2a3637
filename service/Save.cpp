/*
 * Holds the player's attributes in one JSON object, m_commonProperties, and mirrors some of them
 * in the local store. Until the properties are loaded, a client that is not mobile and has a local
 * store reads its attributes from there; setCommonProperties() makes the switch and refreshes the
 * mirror. getAttribute() hands out references to the stored values, and the sound, inventory and
 * notification accessors rely on that to edit in place. Login, save and load throw here and need a
 * derived class.
 */
#include "service/Save.h"

#include <stdexcept>

#include "runtime/store/LocalStore.h"

namespace svc {

namespace {
Save* s_instance = nullptr;

bool absent(const nlohmann::json& v) { return v.is_null(); }

// A stored flag; anything but a boolean reads as the default.
bool flag(const nlohmann::json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
} // namespace

Save* Save::i() { return s_instance; }

Save::Save(SaveContext context, SaveParams params) : m_ctx(std::move(context)) {
    // Only the first Save registers itself as the shared instance; one created while it exists
    // works on its own data and leaves the registrations alone.
    if (!s_instance) {
        s_instance = this;
        fw::SaveAccess::setCurrent(this);
        bingo::Notifications::setRecords(this);
    }
    // Data loaded ahead replaces the given properties only when it carries a true
    // "loadedFBManager" flag.
    if (m_ctx.loadedAhead && m_ctx.loadedAhead->is_object() && flag(*m_ctx.loadedAhead, "loadedFBManager", false))
        params.commonProperties = *m_ctx.loadedAhead;
    m_loadedData = params.commonProperties.has_value();
    if (params.commonProperties && params.commonProperties->is_object())
        m_commonProperties = std::move(*params.commonProperties);
    m_loginCallBack = std::move(params.loginCallBack);
    m_loadCallBack = std::move(params.loadCallBack);
    m_saveCallBack = std::move(params.saveCallBack);
}

Save::~Save() {
    // The mirror's last changes reach the disk when the client ends.
    if (m_loadedData) flushLocal();
    if (s_instance == this) {
        s_instance = nullptr;
        // Another object may have been made current in the meantime, and its registration must
        // survive this one's end.
        if (fw::SaveAccess::current() == this) fw::SaveAccess::setCurrent(nullptr);
        bingo::Notifications::setRecords(nullptr);
    }
}

void Save::setLoginCallback(std::function<void()> login) { m_loginCallBack = std::move(login); }

bool Save::isLoggedIn() const { throw std::logic_error("must be implemented by derived class"); }
void Save::save(SaveCallback, ErrorCallback) { throw std::logic_error("must be implemented by derived class"); }
void Save::load(std::function<void(const SaveResult&)>) {
    throw std::logic_error("must be implemented by derived class");
}

void Save::flushLocal() {
    if (!m_ctx.localData) return;
    // The object mirrors stand for the live objects of the properties: each
    // write takes what they hold now, in-place edits included.
    if (m_loadedData)
        for (const char* key : {"tickets", "bonus", "tutorial"})
            if (auto it = m_commonProperties.find(key); it != m_commonProperties.end())
                m_ctx.localData->set(key, *it);
    m_ctx.localData->flush();
}

nlohmann::json& Save::getAttribute(const std::string& id, const nlohmann::json& fallback) {
    if (!m_ctx.mobile && !m_loadedData && m_ctx.localData) {
        nlohmann::json& data = m_ctx.localData->data();
        // A stored null counts as absent. The default is written into the store, not merely
        // returned, so the caller's edits through the reference are kept.
        if ((!data.contains(id) || absent(data[id])) && !absent(fallback)) {
            data[id] = fallback;
            flushLocal();
        }
        if (!data.contains(id)) {
            // Set back to null on each such read, because an earlier caller may have written
            // through the reference it was given.
            m_absent = nullptr;
            return m_absent;
        }
        return data[id];
    }
    return getAttributeFromObject(m_commonProperties, id, fallback);
}

void Save::setAttribute(const std::string& id, nlohmann::json value) {
    if ((id == "xp" || id == "tickets") && m_ctx.localData) {
        m_ctx.localData->set(id, value);
        flushLocal();
    }
    m_commonProperties[id] = std::move(value);
}

void Save::removeAttribute(const std::string& id) { m_commonProperties.erase(id); }

nlohmann::json& Save::getAttributeFromObject(nlohmann::json& object, const std::string& id,
                                             const nlohmann::json& fallback) {
    if (!object.is_object()) object = nlohmann::json::object();
    auto it = object.find(id);
    // The default becomes part of the object, so a mere read with a non-null default can add an
    // attribute to what is later saved.
    if ((it == object.end() || absent(*it)) && !absent(fallback)) return object[id] = fallback;
    if (it == object.end()) {
        // An absent attribute read without a default stays absent.
        static thread_local nlohmann::json none;
        // One scratch value serves all absent reads on this thread: it is cleared each time, and a
        // reference to it should not be kept or written to as if it were stored.
        none = nullptr;
        return none;
    }
    return *it;
}

void Save::setAttributeFromObject(nlohmann::json& object, const std::string& id, nlohmann::json value) {
    if (!object.is_object()) object = nlohmann::json::object();
    object[id] = std::move(value);
}

void Save::setCommonProperties(nlohmann::json properties) {
    m_commonProperties = properties.is_object() ? std::move(properties) : nlohmann::json::object();
    // From here on getAttribute() reads m_commonProperties, even when the argument was not an
    // object and left it empty.
    m_loadedData = true;
    if (m_ctx.localData) {
        for (const char* key : {"xp", "tickets", "bonus", "tutorial", "bingos"}) {
            auto it = m_commonProperties.find(key);
            // A key the new properties lack is removed from the mirror, so no value from before
            // the load lingers there.
            if (it == m_commonProperties.end()) m_ctx.localData->remove(key);
            else m_ctx.localData->set(key, *it);
        }
    }
    // Comes after the loop because it also flushes, which sends the refreshed mirror out together
    // with the mark.
    setLoadedLocal(true);
    if (m_function) {
        // The callback is moved out and cleared before it runs, so it fires once and may itself
        // set a new one.
        auto fn = std::move(m_function);
        m_function = nullptr;
        fn();
    }
}

bool Save::loadedLocal() const {
    if (m_ctx.mobile) return true;
    return m_ctx.localData && !m_ctx.localData->get("loaded").is_null();
}

void Save::setLoadedLocal(bool on) {
    if (!m_ctx.localData) return;
    m_ctx.localData->set("loaded", on);
    flushLocal();
}

nlohmann::json& Save::soundObj() {
    nlohmann::json& sound = getAttribute("sound");
    // With the properties loaded, a missing or malformed value is replaced by one with both flags
    // on. It is then read again, since the reference in hand may be the scratch value for absent
    // attributes.
    if (!sound.is_object()) {
        setAttribute("sound", nlohmann::json{{"musicEnabled", true}, {"soundEnabled", true}});
        return getAttribute("sound");
    }
    return sound;
}

bool Save::soundEnabled() { return flag(soundObj(), "soundEnabled", true); }
void Save::setSoundEnabled(bool on) { soundObj()["soundEnabled"] = on; }
bool Save::musicEnabled() { return flag(soundObj(), "musicEnabled", true); }
void Save::setMusicEnabled(bool on) { soundObj()["musicEnabled"] = on; }

nlohmann::json& Save::inventory() {
    nlohmann::json& inv = getAttribute("inventory", nlohmann::json{{"money", 0}, {"items", nlohmann::json::object()}});
    // getAttribute() puts the default only in place of a missing or null value; a value of another
    // type is replaced here, through the reference, so callers can index the result.
    if (!inv.is_object()) inv = nlohmann::json{{"money", 0}, {"items", nlohmann::json::object()}};
    return inv;
}

std::int64_t Save::money() {
    const auto& m = inventory()["money"];
    // A missing amount or one that is not a number reads as 0, and a fraction is cut off.
    return m.is_number() ? m.get<std::int64_t>() : 0;
}
void Save::setMoney(std::int64_t value) { inventory()["money"] = value; }
// Returns a copy: changes to it do not reach the save.
nlohmann::json Save::items() { return inventory().value("items", nlohmann::json::object()); }

// Looks only in m_commonProperties, without the local store that getAttribute() uses before the
// load, and returns a copy, null when absent.
nlohmann::json Save::attribute(std::string_view name) const {
    auto it = m_commonProperties.find(std::string(name));
    return it == m_commonProperties.end() ? nlohmann::json() : *it;
}

// The conversion to std::string picks the other overload; passing the view on would call this one
// again without end.
void Save::setAttribute(std::string_view name, nlohmann::json value) { setAttribute(std::string(name), std::move(value)); }

std::optional<bingo::NotificationRecords::Entry> Save::entry(const std::string& type) {
    nlohmann::json& all = getAttribute("notificationsData", nlohmann::json::object());
    if (!all.is_object() || !all.contains(type) || !all[type].is_object()) return std::nullopt;
    const nlohmann::json& e = all[type];
    Entry out;
    // A field that is missing or of the wrong type leaves the Entry's default, so a partly damaged
    // entry is still returned.
    if (e.contains("fireDate") && e["fireDate"].is_number()) out.fireDate = e["fireDate"].get<double>();
    if (e.contains("alertBody") && e["alertBody"].is_string()) out.alertBody = e["alertBody"].get<std::string>();
    return out;
}

void Save::setEntry(const std::string& type, const Entry& entry) {
    nlohmann::json& all = getAttribute("notificationsData", nlohmann::json::object());
    if (!all.is_object()) all = nlohmann::json::object();
    // Replaces the type's whole entry, so a type has at most one notification on record.
    all[type] = nlohmann::json{{"fireDate", entry.fireDate}, {"alertBody", entry.alertBody}};
}

} // namespace svc
