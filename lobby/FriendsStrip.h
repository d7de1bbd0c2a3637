#pragma once
// The centre door's strip of up to four friends who play at the room's
// level band, with their pictures (loaded once per panel and kept by user
// id). Pointing at the strip for half a second, or clicking it, expands it;
// leaving it collapses it half a second later; a picture clicked on the
// expanded strip opens that friend's profile. Web builds only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/LoadingImage.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"

namespace lobby {

// A friend as the strip shows them: their level from their XP.
struct LobbyFriend {
    std::string userId;
    std::int32_t level = 1;
    std::string pictureUrl;  // the square picture
};

// The friends whose level lies in [low, high], walked from the last of the
// list towards the first, at most four.
std::vector<LobbyFriend> friendsInBand(const std::vector<LobbyFriend>& friends, std::int32_t low, std::int32_t high);

class FriendsStrip {
public:
    static constexpr int kSlots = 4;
    static constexpr double kHoverMs = 500;

    FriendsStrip(rt::Loop& loop, std::function<void(const std::string& userId)> openProfile);
    ~FriendsStrip();
    FriendsStrip(const FriendsStrip&) = delete;
    FriendsStrip& operator=(const FriendsStrip&) = delete;

    // Puts the friends into the slots "friend_1" to "friend_4" of the strip
    // clip (frames "normal" and "expanded"); the strip ends on "normal".
    void fill(std::shared_ptr<rt::MovieClip> strip, const std::vector<LobbyFriend>& shown);
    void expand();
    void collapse();
    bool expanded() const { return m_expanded; }
    // The user id behind each slot (empty: no friend there).
    const std::vector<std::string>& slotUsers() const { return m_slotUsers; }
    std::shared_ptr<rt::DisplayObjectContainer> picture(const std::string& userId) const;
    void clickPicture(const std::string& userId);

private:
    void placePictures();
    void later(void (FriendsStrip::*step)());
    std::shared_ptr<rt::DisplayObjectContainer> pictureFor(const LobbyFriend& f);

    rt::Loop& m_loop;
    std::function<void(const std::string&)> m_openProfile;
    std::shared_ptr<rt::MovieClip> m_strip;
    bool m_expanded = false;
    std::vector<std::string> m_slotUsers = std::vector<std::string>(kSlots);
    struct Picture {
        std::shared_ptr<rt::DisplayObjectContainer> holder;
        std::shared_ptr<fw::LoadingImage> image;
    };
    std::map<std::string, Picture> m_cache;
    double m_slotWidth = 0, m_slotHeight = 0;
    rt::TimerId m_pending = 0;
    rt::Lifetime m_lifetime, m_stripListeners;
};

} // namespace lobby
