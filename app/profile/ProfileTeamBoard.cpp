// The team board's reads of the profile: a team mate's and the player's own.
#include "app/LateNeighbour.h"
#include "app/lobby/TeamBoardProviders.h"
#include "app/profile/ShellProfile.h"

namespace bingo {

namespace {

class ProfileBoardReads final : public TeamBoardProfileReads {
public:
    explicit ProfileBoardReads(LateNeighbour<ShellProfile> profile) : m_profile(profile) {}
    void open(const std::string& uid) override {
        if (ShellProfile* profile = m_profile.get()) profile->open(uid);
    }
    void openOwn() override {
        if (ShellProfile* profile = m_profile.get()) profile->openFromTopBar();
    }

private:
    LateNeighbour<ShellProfile> m_profile;
};

} // namespace

std::shared_ptr<TeamBoardProfileReads> teamBoardProfile(const std::unique_ptr<ShellProfile>& profile) {
    return std::make_shared<ProfileBoardReads>(LateNeighbour<ShellProfile>::of(profile));
}

} // namespace bingo
