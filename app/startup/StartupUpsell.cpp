// The upsell checks' calls on the start-up: the launch store's flag, the
// player's record, the mailing list, the login's profile, private record,
// requests and likes, and the device guest's first merge.
#include "app/lobby/UpsellFeatures.h"

#include <nlohmann/json.hpp>

#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "runtime/core/Lifetime.h"
#include "service/GuestPopups.h"
#include "tracking/MailSystem.h"

namespace bingo {

namespace {

// Both modules are held by reference and must outlive this object. Their members are tested at
// each call, because the login, the save and the platform may be absent; most calls then do
// nothing or give a plain negative answer.
class UpsellStartUpOf final : public UpsellStartUp {
public:
    UpsellStartUpOf(StartupModule& startup, PlatformModule& platform) : m_startup(startup), m_platform(platform) {}

    // Without a platform the upsell reads as not done, and setUpsellDone() stores nothing, so the
    // flag holds only once the launch store can be reached.
    bool upsellDone() override {
        return m_platform.platform && m_platform.platform->localStores().store("launch").get("upsellDone", false) == true;
    }
    void setUpsellDone() override {
        if (m_platform.platform) m_platform.platform->localStores().store("launch").set("upsellDone", true);
    }
    // Only sets the attribute; it asks for no save here, that is saveRecord()'s call.
    void markNeedsExporting() override {
        if (m_startup.save) m_startup.save->setAttribute("needs_exporting", true);
    }
    void saveRecord() override {
        if (m_startup.save) m_startup.save->save();
    }
    void addMailingRecord() override {
        svc::FBManager* login = m_startup.login.get();
        // A client can only come from a login, so the one check below also covers the uses of
        // login after it.
        gs::ClientPtr client = login ? login->client() : nullptr;
        if (!client) return fw::Dev::log("mailing: no service connection, no record");
        tracking::MailSystem::addKey(*client, m_lifetime,
                                     {login->userId(), login->name(), login->gender(), fw::TimeStamp::utcTime()});
    }
    bool fbConnected() override { return m_startup.login && m_startup.login->fbConneted(); }
    // fbConnected() comes first because it also proves the login is there before its name is read.
    // A name still equal to LOADING_NAME means the profile has not arrived.
    bool profileReady() override { return fbConnected() && m_startup.login->name() != svc::LOADING_NAME; }
    // The keys here are the ones writePrivateRecord() reads back, so a key renamed in one must be
    // renamed in the other. Without a login the result is an empty object, not null, and can still
    // be read by key.
    nlohmann::json profile() override {
        const svc::FBManager* login = m_startup.login.get();
        if (!login) return nlohmann::json::object();
        return nlohmann::json{{"name", login->name()},          {"email", login->email()},
                              {"location_name", login->locationName()}, {"location_id", login->locationId()},
                              {"gender", login->gender()},      {"birthday", login->birthday()}};
    }
    // info must be a json object: value() throws on other types, and also when a key is present
    // but holds something other than a string. A key that is absent just gives an empty string.
    void writePrivateRecord(const nlohmann::json& info) override {
        svc::FBManager* login = m_startup.login.get();
        if (!login) return;
        svc::Profile profile;
        profile.name = info.value("name", std::string());
        profile.email = info.value("email", std::string());
        profile.locationName = info.value("location_name", std::string());
        profile.locationId = info.value("location_id", std::string());
        profile.gender = info.value("gender", std::string());
        profile.birthday = info.value("birthday", std::string());
        // The first name is not among the keys of info and is taken from the login itself.
        profile.firstName = login->firstName();
        login->privateData().start(login->client(), login->userId(), profile);
    }
    void consumeRequests() override {
        // The requests object can be null even with a login, so both levels are checked. One
        // request of each type is asked for, invites before nudges, and the results are not used
        // here.
        svc::AppRequests* requests = m_startup.login ? m_startup.login->appRequests() : nullptr;
        if (!requests) return;
        requests->getFirstRequestByType(svc::AppRequests::SEND_INVITE);
        requests->getFirstRequestByType(svc::AppRequests::SEND_NUDGE);
    }
    // Without a login answer is never called, so a caller must not count on a reply. Otherwise it
    // is moved into the guarded callback, which keeps it alive until the likes arrive.
    void requestLikes(std::function<void(const nlohmann::json&)> answer) override {
        if (!m_startup.login) return;
        m_startup.login->getLike(m_lifetime.guard([answer = std::move(answer)](nlohmann::json likes) { answer(likes); }));
    }
    // page is handed to the login unread; the reply follows the same rules as in requestLikes().
    void requestNextPage(const nlohmann::json& page, std::function<void(const nlohmann::json&)> answer) override {
        if (!m_startup.login) return;
        m_startup.login->nextPage(page, m_lifetime.guard([answer = std::move(answer)](nlohmann::json next) { answer(next); }));
    }
    // Reads the start-up's own flag, which markMergeDone() clears, so the merge is pending until
    // it is marked and not again unless the start-up sets the flag anew.
    bool mergePending() override { return m_startup.firstMergeClosed; }
    void markMergeDone() override { m_startup.firstMergeClosed = false; }

private:
    StartupModule& m_startup;
    PlatformModule& m_platform;
    // No mailing or like answer reaches a check that is gone.
    rt::Lifetime m_lifetime;
};

} // namespace

std::shared_ptr<UpsellStartUp> upsellStartUp(StartupModule& startup, PlatformModule& platform) {
    return std::make_shared<UpsellStartUpOf>(startup, platform);
}

} // namespace bingo
