#pragma once
// The player's one properties object: currencies, inventories, counters,
// flags and small histories as named attributes. Reading an attribute with a
// default stores the default (by reference: the caller edits the returned
// value in place). No attribute operation saves; callers ask for a save.
// On web builds a few values are mirrored into the local store "localdata"
// so that they show while the first load runs.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/dev/SaveAccess.h"
#include "platform/Notifications.h"
#include "service/SaveResult.h"

namespace rt {
class LocalStore;
}

namespace svc {

struct SaveParams {
    // Called each time a connection given to the save has refreshed its vault.
    std::function<void()> loginCallBack;
    // The save has no logout: a player change moves it to the new connection, whose refresh logs in again.
    std::function<void(const SaveResult&)> loadCallBack; // optional: each load() names its own
    std::function<void()> saveCallBack;                  // optional: each save() answers through its own
    std::optional<nlohmann::json> commonProperties;
};

struct SaveContext {
    // "localdata"; null keeps no mirror.
    rt::LocalStore* localData = nullptr;
    // An installed application (no mirror reads before the load).
    bool mobile = true;
    // A record's data loaded before the save existed (the guest sign-in
    // screens mark it with "loadedFBManager"); adopted at construction.
    std::optional<nlohmann::json> loadedAhead;
};

class Save : public fw::SaveAccess, public bingo::NotificationRecords {
public:
    using SaveCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::optional<SaveResult>&)>;

    Save(SaveContext context, SaveParams params);
    ~Save() override;
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    // The first save constructed; null before that and after it is gone.
    static Save* i();

    void setLoginCallback(std::function<void()> login);

    virtual bool isLoggedIn() const;
    virtual void save(SaveCallback success, ErrorCallback error);
    virtual void load(std::function<void(const SaveResult&)> callback);

    // The attribute, storing the default when it is absent (and the default
    // is not null). The reference stays valid until the properties are
    // replaced or the attribute removed.
    nlohmann::json& getAttribute(const std::string& id, const nlohmann::json& fallback = nullptr);
    void setAttribute(const std::string& id, nlohmann::json value = nullptr);
    void setAttribute(const char* id, nlohmann::json value = nullptr) { setAttribute(std::string(id), std::move(value)); }
    void removeAttribute(const std::string& id);
    static nlohmann::json& getAttributeFromObject(nlohmann::json& object, const std::string& id,
                                                  const nlohmann::json& fallback = nullptr);
    static void setAttributeFromObject(nlohmann::json& object, const std::string& id, nlohmann::json value = nullptr);

    nlohmann::json& commonProperties() { return m_commonProperties; }
    const nlohmann::json& commonProperties() const { return m_commonProperties; }
    // The load completion: the properties become this object.
    void setCommonProperties(nlohmann::json properties);

    bool loadedData() const { return m_loadedData; }
    bool loadedLocal() const;
    void setLoadedLocal(bool on);
    void setLoadedFunction(std::function<void()> fn) { m_function = std::move(fn); }

    bool soundEnabled();
    void setSoundEnabled(bool on);
    bool musicEnabled();
    void setMusicEnabled(bool on);

    virtual std::int64_t money();
    virtual void setMoney(std::int64_t value);
    virtual nlohmann::json items();

    // fw::SaveAccess
    nlohmann::json attribute(std::string_view name) const override;
    void setAttribute(std::string_view name, nlohmann::json value) override;
    void requestSave() override { save(); }

    // bingo::NotificationRecords ("notificationsData")
    std::optional<Entry> entry(const std::string& type) override;
    void setEntry(const std::string& type, const Entry& entry) override;
    // A save request without callbacks.
    void save() override { save(SaveCallback{}, ErrorCallback{}); }

protected:
    std::function<void()> m_loginCallBack;
    std::function<void(const SaveResult&)> m_loadCallBack;
    std::function<void()> m_saveCallBack;

private:
    nlohmann::json& soundObj();
    nlohmann::json& inventory();
    void flushLocal();

    SaveContext m_ctx;
    nlohmann::json m_commonProperties = nlohmann::json::object();
    bool m_loadedData = false;
    std::function<void()> m_function;
    nlohmann::json m_absent;
    nlohmann::json m_inventory;
};

} // namespace svc
