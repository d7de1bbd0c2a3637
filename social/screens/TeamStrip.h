#pragma once
// The team board's strip: every team mate ranked by this week's bingos with
// the player's own slot among them and invite slots after them, paged by
// buttons (and on devices by dragging). A friend slot shows the picture,
// first name and weekly bingos, greys out a mate who has not played for a
// week, offers the nudge (a small coins gift) and opens the mate's profile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/LoadingImage.h"
#include "framework/screens/BaseUIScreen.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"
#include "social/screens/TeamBoardHooks.h"
#include "social/screens/TeamRanking.h"

namespace social {

// One slot: the player ("you"), a team mate ("friend") or an invite slot.
class TeamEntry {
public:
    enum class Kind { You, Friend, Invite };
    // A picture's side: 40 on web builds, 75 on devices.
    static constexpr double SIZE = 40, SIZE_MB = 75;

    TeamEntry(fw::BaseUIScreen& screen, const TeamBoardHooks& hooks, Kind kind, const TeamMate* mate = nullptr);
    ~TeamEntry();
    TeamEntry(const TeamEntry&) = delete;
    TeamEntry& operator=(const TeamEntry&) = delete;

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    Kind kind() const { return m_kind; }
    const std::string& uid() const { return m_mate.uid; }
    bool hasNudgeAutoHide() const { return m_nudgeAutoHide; }
    void hideNudge();
    std::shared_ptr<fw::Button> nudge() const { return m_nudge; }

private:
    void buildYou();
    void buildFriend();
    void buildInvite();
    void loadPicture(const std::string& url);
    void pressNudge();
    void openProfile(rt::Event& event);
    std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;

    fw::BaseUIScreen& m_screen;
    const TeamBoardHooks& m_hooks;
    Kind m_kind;
    TeamMate m_mate;
    std::shared_ptr<rt::MovieClip> m_content;
    std::shared_ptr<rt::DisplayObjectContainer> m_entry;
    std::shared_ptr<fw::LoadingImage> m_picture;
    std::shared_ptr<fw::Button> m_nudge, m_invite;
    bool m_nudgeAutoHide = false;
    rt::Lifetime m_life;
};

class FriendsList {
public:
    FriendsList(fw::BaseUIScreen& screen, const TeamBoardHooks& hooks, std::shared_ptr<rt::DisplayObjectContainer> content);
    ~FriendsList();
    FriendsList(const FriendsList&) = delete;
    FriendsList& operator=(const FriendsList&) = delete;

    // Re-reads the team and rebuilds the strip (connected players, or a
    // portal player with a site account).
    void updateFriends();
    void showPage(int page);

    const StripLayout& layout() const { return m_layout; }
    int page() const { return m_page; }
    int positions() const { return m_positions; }
    const std::vector<std::unique_ptr<TeamEntry>>& slots() const { return m_slots; }
    // The drag of devices: pointer down, moves and up at stage x positions.
    void dragDown(double x);
    void dragMove(double x);
    void dragUp();

private:
    void enableButtons(bool connected);
    void rebuild(const std::vector<TeamMate>& mates);
    void setPageState(int page);
    void dragStep();
    void notifyPlaying(const TeamMate& mate);

    fw::BaseUIScreen& m_screen;
    const TeamBoardHooks& m_hooks;
    StripLayout m_layout;
    std::shared_ptr<rt::DisplayObjectContainer> m_content, m_holder;
    std::shared_ptr<fw::Button> m_prev, m_next, m_prevSkip, m_nextSkip, m_invite, m_gift;
    std::vector<std::unique_ptr<TeamEntry>> m_slots;
    int m_positions = 0;
    int m_page = 0;
    bool m_down = false;
    double m_lastX = 0;
    int m_moves = 0;
    rt::Lifetime m_life;
};

// The team as the strip ranks it: the login's team records with their
// week data.
std::vector<TeamMate> teamMatesNow(const bonus::WeeklyBonus& weekly);

} // namespace social
