#pragma once
// The lobby's team board: a panel at the bottom of the lobby that the player
// slides up to see the team and down again. It carries the team strip, the
// daily team-bonus widget, the weekly team-bingo bar, on web builds the
// store, invite and gift buttons and the guests' sign-in layer, and on
// devices the indicator of the background room download.
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "lobby/LobbyNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/MovieClip.h"
#include "social/screens/TeamBoardHooks.h"
#include "social/screens/TeamRanking.h"
#include "social/screens/TeamStrip.h"

namespace social {

// The daily team-bonus widget on the board's "dailyMc".
class Daily {
public:
    Daily(std::shared_ptr<rt::DisplayObjectContainer> content, const TeamBoardHooks& hooks);
    void updateDaily();
    // The daily tickets popup: true when the bonus can be collected now.
    bool showBonus(std::function<void()> callback);
    DailyFigures figures() const;
    void destroy() { m_content.reset(); }

private:
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    const TeamBoardHooks& m_hooks;
};

// The devices' indicator of the background room download, with the flags
// of the local guest store it keeps.
class DownLoadingContent {
public:
    explicit DownLoadingContent(std::shared_ptr<rt::DisplayObjectContainer> content);
    void completeDownloading();
    void checkDownload();
    void destroy();
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    bool complete() const { return m_complete; }

private:
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    bool m_complete = false;
    bool m_popupShown = false;
};

class TeamBoard : public fw::BingoUIScreen {
public:
    static constexpr double SLIDE_TIME = 0.4;
    static constexpr int MAX_FRIEND_TRIES = 50;
    static constexpr const char* LIBRARY = "leaderBoard_extras";

    // The board's art in the layer: "leaderBoard" on web builds, "leaderBoardMb" on devices.
    static std::shared_ptr<TeamBoard> make(rt::DisplayObjectContainer& layer, TeamBoardHooks hooks);
    // The board of the lobby on show, if any.
    static std::shared_ptr<TeamBoard> current();

    explicit TeamBoard(fw::PropertySet props, TeamBoardHooks hooks);
    const char* className() const override { return "TeamBoard"; }

    void onShowTeam();
    void onHideTeam();
    bool showDailyBonus(std::function<void()> callback = {});
    void updateFriends();
    void updateBlackout();
    void hideStarterPackButton();
    void setVisibleDownload(bool visible);
    DownLoadingContent* downloading() { return m_downloading.get(); }
    FriendsList* friendsList() { return m_friends.get(); }
    Daily* daily() { return m_daily.get(); }
    // The weekly area the weekly team-bingo bar is drawn on.
    const std::shared_ptr<rt::DisplayObject>& weeklyMc() const { return m_weeklyMc; }
    void pressArrow();

    bool m_friendsok = false;
    bool isOpen() const { return m_open; }
    // Where the board rests: open or closed.
    double restY(bool open) const;
    double restX() const;
    std::string arrowFrame() const;

    void destroy() override;

protected:
    void init() override;

private:
    std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;
    std::shared_ptr<rt::MovieClip> clipPart(const std::string& name) const;
    void wireWebButtons();
    void wireWebLayer();
    void slideTo(bool open);
    void takeOff(const std::string& name);
    void putBack(const std::string& name);
    void cue(TopBarCue c);
    void setActiveText();

    TeamBoardHooks m_hooks;
    std::unique_ptr<FriendsList> m_friends;
    std::unique_ptr<Daily> m_daily;
    std::unique_ptr<DownLoadingContent> m_downloading;
    std::shared_ptr<rt::DisplayObject> m_weeklyMc, m_catcher;
    std::shared_ptr<fw::Button> m_tutorialBtn;
    bool m_open = false;
    bool m_firstOpening = true;
    rt::Lifetime m_serviceFriendsEvent, m_cachedFriendsEvent, m_catcherClick;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_hooks.missingSlots(); });
};

// The lobby's hold on its board: the board goes with the lobby.
class LobbyBoard : public lobby::LobbyTeamBoard {
public:
    explicit LobbyBoard(std::shared_ptr<TeamBoard> board) : m_board(std::move(board)) {}
    ~LobbyBoard() override;
    TeamBoard* board() const { return m_board.get(); }

private:
    std::shared_ptr<TeamBoard> m_board;
};

} // namespace social
