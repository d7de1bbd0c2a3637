#pragma once
// The weekly nudge log ("nudge": "n_" + the week key) and the invite
// bookkeeping ("invites": the last invite, the last time the invite dialog
// opened, and the friends invited in the current invite window).
#include <string>

#include <nlohmann/json.hpp>

#include "social/SocialClock.h"

namespace svc {
class Save;
}

namespace social {

class Nudge {
public:
    Nudge(svc::Save& save, SocialClock clock) : m_save(save), m_clock(std::move(clock)) {}
    void saveWeekNudge(const std::string& id);
    bool wasNudgedThisWeek(const std::string& id);
    void deleteOldData();

private:
    nlohmann::json& log();
    svc::Save& m_save;
    SocialClock m_clock;
};

// The settings the bootstrap gives the invite window.
struct InviteSettings {
    int inviteTime = 20; // hours
    int inviteCD = 73;
    int min = 10;
};

class Invites {
public:
    Invites(svc::Save& save, SocialClock clock) : m_save(save), m_clock(std::move(clock)) {}

    InviteSettings settings;
    bool onInviteScreen = false;
    bool alreadyInvited = false;

    double lastInvite();
    double lastAutoInvite();
    void saveLastInvite();
    void saveLastAutoInvite();
    bool hasInvitedToday();
    bool hasAutoInvitedToday(double hours);
    void add(const std::string& id);
    void remove(const std::string& id);
    void removeInvites();
    bool checkUserInvited(const std::string& id);
    const nlohmann::json& invites() { return list(); }

    // The invite dialog opens: a passed window empties the list; the open time is kept.
    void openDialog();

private:
    nlohmann::json& record();
    nlohmann::json& list();
    double time(const char* key);
    svc::Save& m_save;
    SocialClock m_clock;
};

} // namespace social
