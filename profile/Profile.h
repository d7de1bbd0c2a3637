#pragma once
// The profile popup: one player's page (the player's own or a friend's)
// with the week's and all-time bingos, the complete collections, the
// avatar, the highest unlocked room and its Play button, and the tabs of
// the collections, the power-ups and (on the web) the smileys. Its art, the
// "profile" library, is fetched once per run; until it is in, the popup
// only remembers the room it is to open at.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/controls/LoadingImage.h"
#include "framework/screens/BingoUIScreen.h"
#include "profile/JewelAward.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTabCollections.h"
#include "profile/ProfileTabPowerUps.h"
#include "profile/ProfileTabSmileys.h"

namespace profile {

class Profile : public fw::BingoUIScreen {
public:
    enum class Tab { None, Profile, Collections, PowerUps, Smileys };

    const char* className() const override { return "Profile"; }

    // Opens the collections tab at a room; before the build it only remembers it.
    void gotoRoom(std::uint32_t roomId);
    void showCollectionsTutorial();
    ProfileTabCollections* tabCollections() const { return m_collections.get(); }
    ProfileTabPowerUps* tabPowerUps() const { return m_powerUps.get(); }
    std::shared_ptr<rt::DisplayObject> patternsMc() const;
    bool isPlayingJewelAnimation() const { return m_jewels && m_jewels->isAnimating(); }
    const JewelsAnim* jewelsAnim() const { return m_jewels.get(); }
    void updatePowerUps();
    void updateSmileys();
    ProfileTabSmileys* tabSmileys() const { return m_smileys.get(); }

    // The tab buttons by their child names ("profileBtn", "colectionsBtn",
    // "powerUpsBtn", "smileysBtn"), the close and Play buttons.
    void pressTab(const std::string& button);
    void pressClose();
    void pressPlay();

    bool built() const { return m_built; }
    Tab tab() const { return m_tab; }
    std::int32_t door() const { return m_door; }
    const std::string& viewedId() const { return m_viewedId; }
    const std::optional<ProfileFriend>& viewedFriend() const { return m_friend; }
    // The id the ranking request asks for.
    std::string rankingId() const;
    // The room the Play button starts (0 when the catalogue has none).
    std::int32_t highestRoomId() const;
    // The highest room's door picture on the profile page (null before the build).
    const fw::LoadingImage* roomIcon() const { return m_roomIcon.get(); }
    void destroy() override;

protected:
    // friendId empty: the player's own profile.
    Profile(const ProfileServices& services, bool mobile, std::string friendId = {}, std::function<void()> closeCallback = {});
    void init() override;

private:
    void build();
    void buildSteps();
    void fillHeader();
    void loadPictures();
    void leaveTabs(bool leavingCollections);
    void showProfilePage(bool on);
    void strip(const std::string& label);
    void bindPlay(bool on);
    void bindConnect();
    void askRankings();
    void flyInJewels(const JewelFlyIn& flyIn);
    void lobbyAfterClose();
    rt::DisplayObjectContainer* page(const std::string& name) const;
    std::shared_ptr<rt::DisplayObjectContainer> pageClip(const std::string& name) const;
    void addPage(const std::shared_ptr<rt::DisplayObjectContainer>& clip);
    void removePage(const std::shared_ptr<rt::DisplayObjectContainer>& clip);
    void buildCollectionsTab();
    const ProfileFriend* viewed() const { return m_friend ? &*m_friend : nullptr; }

    const ProfileServices& m_services;
    bool m_mobile;
    std::string m_viewedId;
    std::optional<ProfileFriend> m_friend;
    std::function<void()> m_closeCallback;
    // The close button, shown without its hand while a tutorial keeps the
    // profile open (its close does nothing then).
    std::shared_ptr<fw::Button> m_closeButton;
    void refreshClose();
    std::int64_t m_pendingRoom = -1;
    std::int32_t m_door = 1;
    int m_totalCollections = 0;
    bool m_built = false;
    bool m_destroyed = false;
    Tab m_tab = Tab::None;
    std::unique_ptr<ProfileTabCollections> m_collections;
    std::unique_ptr<ProfileTabPowerUps> m_powerUps;
    std::unique_ptr<ProfileTabSmileys> m_smileys;
    std::shared_ptr<rt::DisplayObjectContainer> m_profilePage, m_collectionsPage, m_powerUpsPage, m_smileysPage;
    std::unique_ptr<fw::LoadingImage> m_avatar, m_roomIcon;
    std::unique_ptr<JewelsAnim> m_jewels;
    rt::Lifetime m_playLife;
    rt::Lifetime m_buildLife;
};

} // namespace profile
