// The social features' call on the start-up: a device player without a
// social-network session asked for something that needs one, which the
// session room's screens answer (out of the round, the notice).
#include "app/social/SocialNeighbours.h"
#include "app/startup/SessionScreens.h"
#include "app/startup/StartupModule.h"

namespace bingo {

namespace {

class SocialSessionOf final : public SocialSession {
public:
    explicit SocialSessionOf(StartupModule& startup) : m_startup(startup) {}
    void sessionExpired() override {
        if (m_startup.sessionScreens) m_startup.sessionScreens->socialSessionExpired();
    }

private:
    StartupModule& m_startup;
};

} // namespace

std::shared_ptr<SocialSession> socialSession(StartupModule& startup) {
    return std::make_shared<SocialSessionOf>(startup);
}

} // namespace bingo
