// The team board's reads of the social features: the nudge, a
// "send_ten_coins" gift, once a day to each team mate.
#include "app/LateNeighbour.h"
#include "app/lobby/TeamBoardProviders.h"
#include "app/social/ShellSocial.h"

namespace bingo {

namespace {

class SocialBoardReads final : public TeamBoardSocialReads {
public:
    explicit SocialBoardReads(LateNeighbour<ShellSocial> social) : m_social(social) {}
    void sendNudge(const std::string& uid, std::function<void()> after) override {
        if (ShellSocial* social = m_social.get()) social->sender().sendGiftTo("send_ten_coins", {uid}, std::move(after));
    }
    bool nudgedToday(const std::string& uid) override {
        ShellSocial* social = m_social.get();
        return social && social->gifts().wasSentTodaySentTenCoins(uid);
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<TeamBoardSocialReads> teamBoardSocial(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<SocialBoardReads>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
