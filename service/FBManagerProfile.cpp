// The login's social-network side: the player's profile (from the page or
// the graph, kept in "FBdata" for the next start), the friend lists' cache
// files and reads, the permission rule, and the graph's pictures, likes and
// paging.
#include "platform/Platform.h"
#include "runtime/store/LocalStores.h"
#include "service/FBManager.h"
#include "service/Guest.h"
#include "service/PermsRule.h"
#include "service/StoredValues.h"
#include "standins/webpage/PageBridge.h"

namespace svc {

namespace {

// An absent member, a non-object and a value of another type (a number, null) all come back as
// empty text, so callers cannot tell them from an empty string.
std::string jsonMember(const nlohmann::json& j, const char* name) {
    if (!j.is_object()) return "";
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

} // namespace

// ---- profile ------------------------------------------------------------

void FBManager::callMe() {
    // The slot marks a profile wait in progress and is given this same method as its callback. An
    // empty slot means a new wait, which asks even when a name is known; only these starts are
    // counted in the message. A call made while the slot is held either ends the wait, once the
    // name is no longer LOADING_NAME, or falls through and asks again.
    if (m_slot.empty()) {
        m_slot.start(m_life.guard([this] { callMe(); }));
        ++m_profileStarts;
        setMsgLoading("Acquiring Profile Data " + std::to_string(m_profileStarts));
    } else if (m_profile.name != LOADING_NAME) {
        m_slot.stop();
        return;
    }
    std::optional<nlohmann::json> fromPage;
    try {
        if (!device()) {
            if (standin::PageBridge* page = bingo::Platform::services().page; page && page->available()) {
                nlohmann::json answer = page->call("getFBUserData");
                if (answer.is_object()) fromPage = std::move(answer);
            }
        } else {
            updateSubtask(SUBTASK_2E_USER_DATA);
            updateSubtask(SUBTASK_2F_USER_PROFILE);
        }
    } catch (const std::exception& e) {
        // A failing page call is only tracked: fromPage stays empty, so the graph is asked below
        // instead.
        track("error", {{"message", e.what()}});
    }
    // The page's answer is handled within this call, the graph's through a callback guarded by
    // m_life. With neither source nothing is asked and the slot stays held.
    if (fromPage) {
        onGetMe(fromPage);
    } else if (m_ctx.graph) {
        m_ctx.graph("/" + m_userId, {{"fields", "first_name,name,email,gender,currency"}},
                    m_life.guard([this](nlohmann::json answer) { onGetMe(answer); }));
    }
    setMsgLoading("Finishing Profile Setup");
}

void FBManager::onGetMe(const std::optional<nlohmann::json>& answer) {
    // Leaving before the slot is stopped keeps the wait going, so a later callMe() can ask again
    // after an unusable answer.
    if (!answer || !answer->is_object()) return;
    m_slot.stop();
    const nlohmann::json& a = *answer;
    const std::string answered = jsonMember(a, "name");
    m_profile.name = answered.empty() ? LOADING_NAME : answered;
    m_profile.email = jsonMember(a, "email");
    // The first name is cut from the full name: "Ada Lovelace" gives "Ada", and a name without a
    // space is taken whole.
    m_profile.firstName = a.contains("name") && !answered.empty() ? answered.substr(0, answered.find(' ')) : LOADING_NAME;
    m_profile.birthday = jsonMember(a, "birthday");
    m_profile.gender = jsonMember(a, "gender");
    if (m_profile.gender.empty()) m_profile.gender = "M";
    // The getters below read these same keys while m_profileArrived is false, so a later start can
    // show the last known profile before its own answer comes.
    rt::LocalStore& store = fbData();
    store.set("name", m_profile.name);
    store.set("email", m_profile.email);
    store.set("firstName", m_profile.firstName);
    store.set("birthday", m_profile.birthday);
    store.set("gender", m_profile.gender);
    store.flush();
    m_profileArrived = true;
    // An answer without a location object leaves the earlier location fields as they were.
    if (auto it = a.find("location"); it != a.end() && it->is_object()) {
        m_profile.locationName = jsonMember(*it, "name");
        m_profile.locationId = jsonMember(*it, "id");
    }
    if (device()) bingo::Platform::trackEvent("social_profile", {});
    setMsgLoading("Updating Your Profile");
    // Comes last because m_profile is handed over here and must already be filled.
    m_privateData.start(m_client, m_userId, m_profile);
}

// The stored name comes first until a profile has arrived; only after that can an open guest's
// name replace it on an unconnected device. The const_cast lets this const getter reach fbData().
std::string FBManager::name() const {
    if (!m_profileArrived) {
        auto stored = storedText(const_cast<FBManager*>(this)->fbData(), "name");
        return stored.value_or(LOADING_NAME);
    }
    if (device() && !m_fbConneted && Guest::isOpen()) return Guest::name().value_or(m_profile.name);
    return m_profile.name;
}

// Devices check the guest first and otherwise use the profile in memory, without reading the
// store. On the web, a guest or a site account takes precedence over both the store and the
// profile.
std::string FBManager::firstName() const {
    if (device()) {
        if (!m_fbConneted && Guest::isOpen()) return Guest::name().value_or(LOADING_NAME);
        return m_profile.firstName;
    }
    if (m_isGuestWeb || !m_qorWebName.empty()) return m_webFirstName;
    if (!m_profileArrived)
        return storedText(const_cast<FBManager*>(this)->fbData(), "firstName").value_or(LOADING_NAME);
    return m_profile.firstName;
}

std::string FBManager::email() const {
    // A web guest gets empty text even when m_qorWebName is set too; m_webEmail is used for the
    // site account alone.
    if (!device() && (m_isGuestWeb || !m_qorWebName.empty())) return m_isGuestWeb ? "" : m_webEmail;
    if (!m_profileArrived) return storedText(const_cast<FBManager*>(this)->fbData(), "email").value_or("");
    return m_profile.email;
}

std::string FBManager::gender() const {
    // Falls back to "M", the same default onGetMe() fills in for an answer without a gender.
    if (!m_profileArrived) return storedText(const_cast<FBManager*>(this)->fbData(), "gender").value_or("M");
    return m_profile.gender;
}

std::string FBManager::birthday() const {
    if (!m_profileArrived) return storedText(const_cast<FBManager*>(this)->fbData(), "birthday").value_or("");
    return m_profile.birthday;
}

// ---- friends ------------------------------------------------------------

void FBManager::callFriendsFiles() {
    // Cleared here because fillFromCaches() leaves fbFriends untouched when the cache gives no
    // list.
    m_friends.fbFriends.clear();
    m_friends.fillFromCaches(m_ctx.friendCaches);
    if (m_reader) m_reader->startCallFriends();
}

void FBManager::doPlayerIOFriendsLoaded() {
    if (!device()) track("load", {{"subtype2", "playerio_friends"}});
    m_friends.doPlayerIOFriendsLoaded(device(), m_ctx.friendCaches);
}

void FBManager::callPlayerIOData(const std::string& key, std::function<void()> callback,
                                 std::function<void(const gs::Error&)> callbackError) {
    // Without a client the error callback runs before this method returns, and the success
    // callback is dropped.
    if (!m_client) {
        if (callbackError) callbackError({gs::ErrorCode::NotConnected, "not connected"});
        return;
    }
    m_friends.callPlayerIOData(*m_client, key, std::move(callback), std::move(callbackError));
}

bool FBManager::lowMemoryForPowerUps() const {
    if (m_ctx.deviceModel.empty()) return false;
    // Each entry matches anywhere in the model text, so "T21" matches "XT210". Empty entries are
    // skipped because find("") succeeds on any text and would mark every known model as low on
    // memory.
    for (const auto& model : switches().lowMemoryDevicesPowerUpsArray)
        if (!model.empty() && m_ctx.deviceModel.find(model) != std::string::npos) return true;
    return false;
}

bool FBManager::shouldAskForPerms() {
    return svc::shouldAskForPerms(fbData(), switches(), device(), m_ctx.deviceModel);
}

// ---- odds and ends --------------------------------------------------------

std::string FBManager::getPictureUrl(const std::string& uid, const std::string& type, bool cache) const {
    const std::string who = uid.empty() ? m_userId : uid;
    if (m_isPortava) {
        if (uid.empty()) return m_portavaPicture;
        for (const Friend& f : m_friends.friends) {
            const gs::DbObject* data = f.object().getObject("data");
            const gs::DbObject* info = data ? data->getObject("userInfo") : nullptr;
            // Records made by readPortavaFriends() hold the bare uid under "key"; others fall back
            // to uid(), which strips the "fb" prefix.
            const std::string friendUid = f.object().has("key") ? f.object().getString("key") : f.uid();
            if (friendUid != uid) continue;
            const std::string pic = info ? info->getString("pic") : "";
            // A listed friend without a picture gets the default avatar, while a uid missing from
            // the list leaves the loop and gets the graph address below.
            return pic.empty() ? m_ctx.settings.portavaDefaultAvatar : pic;
        }
    }
    std::string url = "https://" + m_ctx.settings.graphHost + "/" + who + "/picture?type=" + type;
    if (device() && cache) url = bingo::Platform::getImageByURL(url);
    return url;
}

void FBManager::handleError(const std::function<void()>& errorCallback, const std::optional<std::string>& text) {
    if (openErrorPopup) openErrorPopup(text.value_or(""));
    if (errorCallback) errorCallback();
}

void FBManager::getLike(std::function<void(nlohmann::json)> callback) {
    // Only the standalone page signed in through the social network asks:
    // "guest" given as "false" or empty, and no site account.
    const bool asked = m_page.guestParameterGiven && (m_page.guest == "false" || m_page.guest.empty());
    // Returning here drops the callback uncalled, so the caller must not wait for an answer.
    if (!asked || !m_qorWebName.empty() || !m_ctx.graph) return;
    m_ctx.graph("/me/likes", nlohmann::json::object(), std::move(callback));
}

// False means nothing was asked and done will not run. True says only that the request was handed
// over, not that it succeeded.
bool FBManager::invitableFriends(const rt::Lifetime& owner, std::function<void(nlohmann::json)> done) {
    if (m_accessToken.empty() || !m_ctx.graph) return false;
    m_ctx.graph("/me/invitable_friends", {{"limit", 2000}}, rt::owned(owner, std::move(done)));
    return true;
}

bool FBManager::hasNext(const nlohmann::json& answer) {
    // The contains() checks must precede the indexing: operator[] on a const json with a missing
    // key is undefined behaviour.
    return answer.is_object() && answer.contains("paging") && answer["paging"].is_object() &&
           answer["paging"].contains("next");
}

void FBManager::nextPage(const nlohmann::json& answer, std::function<void(nlohmann::json)> onNextPage) {
    // hasNext() accepts a "next" of any type, so the text check is repeated here before
    // get<std::string>(), which would throw on another type.
    if (!hasNext(answer) || !m_ctx.graph || !answer["paging"]["next"].is_string()) return;
    m_ctx.graph(answer["paging"]["next"].get<std::string>(), nlohmann::json::object(), std::move(onNextPage));
}

} // namespace svc
