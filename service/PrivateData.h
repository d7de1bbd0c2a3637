#pragma once
// Copies a social-network player's profile into the private record of the
// object database (table "PrivateData", key "fb" + the player's id), written
// only when a field differs and then marked for import on the service side.
// The load is retried on the shared retry timer; the steps end by themselves.
#include <functional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "standins/gameservice/client/GameClient.h"
#include "service/Profile.h"

namespace svc {

class RetrySlot;

class PrivateData {
public:
    using Message = std::function<void(const std::string&)>;

    PrivateData(RetrySlot& slot, Message showLoading) : m_slot(slot), m_showLoading(std::move(showLoading)) {}

    // initCreatePrivateData: starts the steps for this player's profile.
    void start(gs::ClientPtr client, const std::string& userId, const Profile& profile);

    bool running() const { return m_running; }
    int loadAttempts() const { return m_loadAttempts; }
    int saves() const { return m_saves; }

    // "yyyy-mm-dd" of a unix time in UTC.
    static std::string utcDate(double unixSeconds);

private:
    void load();
    void loaded(gs::ObjectPtr record);
    void compareAndSave();
    void end();

    RetrySlot& m_slot;
    Message m_showLoading;
    gs::ClientPtr m_client;
    std::string m_key;
    Profile m_profile;
    gs::ObjectPtr m_record;
    bool m_running = false;
    int m_loadAttempts = 0;
    int m_saves = 0;
    rt::Lifetime m_life;
};

} // namespace svc
