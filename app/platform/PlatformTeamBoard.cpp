// The team board's reads of the platform: the page script "inviteFriends",
// the portal's own invitation, when the page is there.
#include "app/LateNeighbour.h"
#include "app/lobby/TeamBoardProviders.h"
#include "app/platform/LocalPlatform.h"

namespace bingo {

namespace {

class PlatformBoardReads final : public TeamBoardPlatformReads {
public:
    explicit PlatformBoardReads(LateNeighbour<LocalPlatform> platform) : m_platform(platform) {}
    void portalInvite() override {
        LocalPlatform* platform = m_platform.get();
        if (platform && platform->page().available()) platform->page().call("inviteFriends", nlohmann::json::array());
    }

private:
    LateNeighbour<LocalPlatform> m_platform;
};

} // namespace

std::shared_ptr<TeamBoardPlatformReads> teamBoardPlatform(const std::unique_ptr<LocalPlatform>& platform) {
    return std::make_shared<PlatformBoardReads>(LateNeighbour<LocalPlatform>::of(platform));
}

} // namespace bingo
