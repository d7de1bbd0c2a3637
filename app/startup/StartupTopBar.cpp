// The top bar's reads of the start-up's player: the login (the web guest,
// the standalone page, the social connection, the player's id and the
// limited room the switches name), the stored record's sound settings, the
// post loader and the room downloads.
#include "app/LateNeighbour.h"
#include "app/lobby/TopBarProviders.h"
#include "app/startup/PostLoader.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/SavePlayerIO.h"

namespace bingo {

namespace {

// Each read fetches its service again and must cope with null, as the bar can ask before the
// start-up has made it. The fallback differs from read to read: sound and music count as on, the
// login's flags as false, ids as 0 and the player's id as empty.
class StartupPlayerReads final : public TopBarStartupReads {
public:
    StartupPlayerReads(LateNeighbour<svc::FBManager> login, LateNeighbour<svc::SavePlayerIO> save,
                       LateNeighbour<content::RoomDLC> roomDLC, const content::RoomRoles& roles)
        : m_login(login), m_save(save), m_roomDLC(roomDLC), m_roles(roles) {}

    // Narrower than standaloneWeb(): a true here implies a true there. Mobile builds answer false
    // before the login is asked.
    bool webGuest() override {
        svc::FBManager* login = m_login.get();
        return !Platform::isMobile() && login && login->isStandaloneWeb() && login->isGuestWeb();
    }
    bool standaloneWeb() override {
        svc::FBManager* login = m_login.get();
        return !Platform::isMobile() && login && login->isStandaloneWeb();
    }
    bool socialConnected() override {
        svc::FBManager* login = m_login.get();
        return login && login->fbConneted();
    }
    // Without a save the sound counts as on, so a missing record never mutes the game; musicOn()
    // follows the same rule.
    bool soundOn() override {
        svc::SavePlayerIO* save = m_save.get();
        return !save || save->soundEnabled();
    }
    bool musicOn() override {
        svc::SavePlayerIO* save = m_save.get();
        return !save || save->musicEnabled();
    }
    // No loader means nothing to wait for, so the answer is true.
    bool postLoaderDone() override {
        const PostLoader* post = PostLoader::instance();
        return !post || post->isDone();
    }
    // Without a loader done is dropped and never called. postLoaderDone() is true in that case, so
    // a caller has to ask it first rather than wait here.
    void whenPostLoaded(std::function<void()> done) override {
        if (PostLoader* post = PostLoader::instance()) post->addDoneCallback(std::move(done), "topBarButtons", "main", true);
    }
    // 0 stands for no room while the room contents are not made.
    std::int32_t seasonalRoom() override {
        content::RoomDLC* dlc = m_roomDLC.get();
        return dlc ? dlc->roomBlackout() : 0;
    }
    // Read through the reference at each call, so a later change of the roles shows at once.
    std::int32_t currentSeasonal() override { return m_roles.blackOutId; }
    // The switch is narrowed to 32 bits to match the other room ids; without a login the answer is
    // 0.
    std::int32_t secondSeasonalId() override {
        svc::FBManager* login = m_login.get();
        return login ? static_cast<std::int32_t>(login->switches().secondBlackOutRoomId) : 0;
    }
    std::int32_t specialNewRoomId() override { return m_roles.specialNewRoomId; }
    bool downloaded(std::int32_t roomId) override {
        content::RoomDLC* dlc = m_roomDLC.get();
        return dlc && dlc->isDownloading(roomId);
    }
    std::string userId() override {
        svc::FBManager* login = m_login.get();
        return login ? login->userId() : std::string();
    }
    // False covers both a save that is not made and one whose data has not arrived. The sound
    // reads above do not make this check, so their answer alone does not tell that a record is
    // there.
    bool recordLoaded() override {
        svc::SavePlayerIO* save = m_save.get();
        return save && save->loadedData();
    }

private:
    LateNeighbour<svc::FBManager> m_login;
    LateNeighbour<svc::SavePlayerIO> m_save;
    LateNeighbour<content::RoomDLC> m_roomDLC;
    const content::RoomRoles& m_roles;
};

} // namespace

// The three owners are passed by reference so that the bar can be built before they are filled.
// The roles have no such late lookup: they must exist now and outlive the result.
std::shared_ptr<TopBarStartupReads> topBarStartup(const std::unique_ptr<svc::FBManager>& login,
                                                  const std::unique_ptr<svc::SavePlayerIO>& save,
                                                  const std::unique_ptr<content::RoomDLC>& roomDLC,
                                                  const content::RoomRoles& roles) {
    return std::make_shared<StartupPlayerReads>(LateNeighbour<svc::FBManager>::of(login),
                                                LateNeighbour<svc::SavePlayerIO>::of(save),
                                                LateNeighbour<content::RoomDLC>::of(roomDLC), roles);
}

} // namespace bingo
