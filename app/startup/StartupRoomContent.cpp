// The room content's side of the start-up: the login's bootstrap switches
// (the minimum free space per device kind) and the service's error log,
// once the login is made and connected.
#include "app/room/RoomContentProviders.h"
#include "app/startup/StartupModule.h"
#include "service/FBManager.h"

namespace bingo {

namespace {

class StartupRoomContentReads final : public RoomContentStartup {
public:
    explicit StartupRoomContentReads(StartupModule& startup) : m_startup(startup) {}
    std::string minSpaceAvailable() override {
        std::string text;
        if (!m_startup.login) return text;
        for (const auto& entry : m_startup.login->switches().minSpaceAvailable) text += (text.empty() ? "" : ",") + entry;
        return text;
    }
    void writeErrorLog(const std::string& title, const std::string& details) override {
        if (m_startup.login && m_startup.login->client()) m_startup.login->client()->errorLog().writeError(title, details, "", {});
    }

private:
    StartupModule& m_startup;
};

} // namespace

std::shared_ptr<RoomContentStartup> roomContentStartup(StartupModule& startup) {
    return std::make_shared<StartupRoomContentReads>(startup);
}

} // namespace bingo
