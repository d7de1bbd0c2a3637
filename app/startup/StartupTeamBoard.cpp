// The team board's reads of the start-up's player: the login's id and its
// reload of a team mate's record, the guest gate's sign-in, and the disco
// room among the room roles and the room contents.
#include "app/LateNeighbour.h"
#include "app/lobby/TeamBoardProviders.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"

namespace bingo {

namespace {

// An empty hook is skipped, because calling an empty std::function would throw
// std::bad_function_call.
void callGate(const std::function<void()>& fn) {
    if (fn) fn();
}

// The login and the room contents are looked up afresh on each call and may be null until they are
// made, so each read has an answer for that case. The roles are kept by reference and must outlive
// this object.
class StartupBoardReads final : public TeamBoardStartupReads {
public:
    StartupBoardReads(LateNeighbour<svc::FBManager> login, LateNeighbour<content::RoomDLC> roomDLC,
                      const content::RoomRoles& roles)
        : m_login(login), m_roomDLC(roomDLC), m_roles(roles) {}

    std::string userId() override {
        svc::FBManager* login = m_login.get();
        return login ? login->userId() : std::string();
    }
    // done runs whichever way the load ends: on success, on an error, whose details are dropped,
    // or at once when there is no login. It is called unchecked, so it must hold a function.
    void reloadPlayer(const std::string& uid, std::function<void()> done) override {
        svc::FBManager* login = m_login.get();
        if (!login) return done();
        login->callPlayerIOData(uid, done, [done](const gs::Error&) { done(); });
    }
    void signIn() override {
        // The guest's save hook runs before the registration, and just one registration hook
        // follows: registerWeb when isPortava() is true, registerFacebook otherwise. The choice
        // reads the global FBManager, not m_login.
        const auto& gate = svc::guestGate();
        callGate(gate.saveGuest);
        callGate(svc::FBManager::instance().isPortava() ? gate.registerWeb : gate.registerFacebook);
    }
    std::int32_t discoRoomId() override { return m_roles.discoRoomId; }
    bool roomContentHeld(std::int32_t roomId) override {
        content::RoomDLC* dlc = m_roomDLC.get();
        if (!dlc) return false;
        // A linear walk over the rooms; null entries are stepped over, and an id that is not
        // listed gives false.
        for (const auto& room : dlc->roomsTotal())
            if (room && room->roomId == roomId) return true;
        return false;
    }

private:
    LateNeighbour<svc::FBManager> m_login;
    LateNeighbour<content::RoomDLC> m_roomDLC;
    const content::RoomRoles& m_roles;
};

} // namespace

// Both owners may still be empty at this call, since they are read only when the board asks.
std::shared_ptr<TeamBoardStartupReads> teamBoardStartup(const std::unique_ptr<svc::FBManager>& login,
                                                        const std::unique_ptr<content::RoomDLC>& roomDLC,
                                                        const content::RoomRoles& roles) {
    return std::make_shared<StartupBoardReads>(LateNeighbour<svc::FBManager>::of(login),
                                               LateNeighbour<content::RoomDLC>::of(roomDLC), roles);
}

} // namespace bingo
