/*
 * Records in the save whom the player nudged this week and whom they invited in the current invite
 * window. Nudges sit under a key for the week, and writing one also prunes the other weeks.
 * Invites keep one flat list and two separate times; the list is emptied when the dialog opens
 * after the window has passed, not by a timer.
 */
#include "social/Invites.h"

#include <algorithm>

#include "service/Save.h"
#include "social/SocialText.h"

namespace social {

nlohmann::json& Nudge::log() {
    nlohmann::json& n = m_save.getAttribute("nudge", nlohmann::json::object());
    if (!n.is_object()) n = nlohmann::json::object();
    return n;
}

void Nudge::saveWeekNudge(const std::string& id) {
    nlohmann::json& week = svc::Save::getAttributeFromObject(log(), "n_" + timeKey(m_clock.week()), nlohmann::json::array());
    if (!week.is_array()) week = nlohmann::json::array();
    week.push_back(id);
    m_save.save();
    // Runs after the new entry is stored; the current week's key is spared, so the entry survives.
    deleteOldData();
}

bool Nudge::wasNudgedThisWeek(const std::string& id) {
    const nlohmann::json& week =
        svc::Save::getAttributeFromObject(log(), "n_" + timeKey(m_clock.week()), nlohmann::json::array());
    return week.is_array() && std::find(week.begin(), week.end(), nlohmann::json(id)) != week.end();
}

void Nudge::deleteOldData() {
    nlohmann::json& n = log();
    const std::string current = "n_" + timeKey(m_clock.week());
    bool removed = false;
    for (auto it = n.begin(); it != n.end();) {
        if (it.key().rfind("n_", 0) == 0 && it.key() != current) {
            it = n.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) m_save.save();
}

nlohmann::json& Invites::record() {
    nlohmann::json& r = m_save.getAttribute("invites", nlohmann::json::object());
    if (!r.is_object()) r = nlohmann::json::object();
    return r;
}

nlohmann::json& Invites::list() {
    nlohmann::json& l = svc::Save::getAttributeFromObject(record(), "invites", nlohmann::json::array());
    if (!l.is_array()) l = nlohmann::json::array();
    return l;
}

double Invites::time(const char* key) {
    const nlohmann::json& t = svc::Save::getAttributeFromObject(record(), key, 0);
    // Missing or non-numeric times read as 0, which the two checks below take as never.
    return t.is_number() ? t.get<double>() : 0;
}

double Invites::lastInvite() { return time("lastInvite"); }
double Invites::lastAutoInvite() { return time("lastAutoInvite"); }

void Invites::saveLastInvite() {
    record()["lastInvite"] = m_clock.now();
    m_save.save();
}

void Invites::saveLastAutoInvite() {
    record()["lastAutoInvite"] = m_clock.now();
    m_save.save();
}

bool Invites::hasInvitedToday() {
    const double last = lastInvite();
    // A rolling window, not a calendar day: with inviteTime 20 it lasts 72000 seconds, so an
    // invite at 100000 counts until just before 172000.
    return last != 0 && m_clock.now() - last < settings.inviteTime * 3600.0;
}

bool Invites::hasAutoInvitedToday(double hours) {
    const double last = lastAutoInvite();
    return last != 0 && m_clock.now() - last < hours * 3600.0;
}

void Invites::add(const std::string& id) {
    list().push_back(id);
    m_save.save();
}

void Invites::remove(const std::string& id) {
    nlohmann::json& l = list();
    // add() does not look for duplicates, so every entry with this id is removed here.
    l.erase(std::remove(l.begin(), l.end(), nlohmann::json(id)), l.end());
    m_save.save();
}

void Invites::removeInvites() {
    list() = nlohmann::json::array();
    m_save.save();
}

bool Invites::checkUserInvited(const std::string& id) {
    const nlohmann::json& l = list();
    return std::find(l.begin(), l.end(), nlohmann::json(id)) != l.end();
}

void Invites::openDialog() {
    onInviteScreen = true;
    // The window is measured from lastInvite, while the next line writes lastAutoInvite, so
    // opening the dialog does not prolong the window. With no invite on record the list is emptied
    // too.
    if (!hasInvitedToday()) removeInvites();
    saveLastAutoInvite();
    alreadyInvited = true;
}

} // namespace social
