#pragma once
// The profile's power-ups page: the owned power-ups of the viewed player in
// two lists of five slots (the general ones and the once-per-round ones), a
// slot opening the power-up's details, and on the player's own profile a
// button to the power-up shop, after which the slots show the new counts.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/PowerUps.h"
#include "framework/controls/LoadingImage.h"
#include "profile/ProfileServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"

namespace profile {

inline constexpr std::size_t kPowerUpSlots = 5;

// The entries a list's slots show: the owned ones in list order, at most five.
std::vector<eco::PowerUpRecord> slotEntries(const std::vector<eco::PowerUpRecord>& list);

// A power-up slot clip: hidden until it is given a power-up, then its
// picture, "x" and the count, and the name.
class PowerUpSlot {
public:
    PowerUpSlot(std::shared_ptr<rt::MovieClip> clip, std::function<std::string(const std::string&)> assetUrl);
    ~PowerUpSlot();
    void setValues(const std::string& id, const std::string& name, int count);
    const std::string& id() const { return m_id; }
    const std::shared_ptr<rt::MovieClip>& clip() const { return m_clip; }
    void destroy();

private:
    std::shared_ptr<rt::MovieClip> m_clip;
    std::function<std::string(const std::string&)> m_assetUrl;
    std::unique_ptr<fw::LoadingImage> m_picture;
    std::string m_id;
};

class ProfileTabPowerUps {
public:
    // `refreshOwner` is the profile's own refresh, which comes back to
    // updatePowerUps.
    ProfileTabPowerUps(std::shared_ptr<rt::DisplayObjectContainer> page, std::optional<ProfileFriend> viewed,
                       const ProfileServices& services, std::function<void()> refreshOwner);
    ~ProfileTabPowerUps();
    ProfileTabPowerUps(const ProfileTabPowerUps&) = delete;
    ProfileTabPowerUps& operator=(const ProfileTabPowerUps&) = delete;

    void fillInfo();
    void updatePowerUps();
    void updatePowerUpsBack();
    void destroy();
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_page; }
    // The slot "mult_<n>" (kind 0) or "once_<n>" (kind 1), n from 1.
    PowerUpSlot* slot(int kind, int n) const;
    void clickSlot(int kind, int n);
    void pressGetMore();

private:
    rt::DisplayObjectContainer* screen() const;
    std::vector<eco::PowerUpRecord> list(int kind, bool onlyOwned) const;

    std::shared_ptr<rt::DisplayObjectContainer> m_page;
    std::optional<ProfileFriend> m_friend;
    const ProfileServices& m_services;
    std::function<void()> m_refreshOwner;
    std::array<std::array<std::unique_ptr<PowerUpSlot>, kPowerUpSlots>, 2> m_slots;
    rt::Lifetime m_slotLife;
    rt::Lifetime m_life;
};

} // namespace profile
