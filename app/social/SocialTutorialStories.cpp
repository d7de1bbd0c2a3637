// The basic tutorial's rooms tell the player's friends, as every room does.
#include "app/LateNeighbour.h"
#include "app/social/ShellSocial.h"
#include "app/tutorial/TutorialProviders.h"

namespace bingo {

namespace {

class FriendsTold final : public TutorialStories {
public:
    explicit FriendsTold(LateNeighbour<ShellSocial> social) : m_social(social) {}
    void playRoom(int roomId) override {
        if (ShellSocial* social = m_social.get()) social->gameAction().playRoom(roomId);
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<TutorialStories> tutorialStories(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<FriendsTold>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
