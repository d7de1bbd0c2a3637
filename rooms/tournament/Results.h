#pragma once
// Draws a `Leaderboard` into its layout: the tabs, the up and down arrows,
// the rows "item_1" ... "item_N" (frames "player"/"others", with "posTxt",
// "nameTxt", "scoreTxt", the "coin" and "ticket" icons and the avatar in
// "imageHolder") and the column header "scoreTxt". Today's board toggles
// between prizes and scores every 10 s.
#include <memory>
#include <vector>

#include "framework/screens/BaseUIScreen.h"
#include "rooms/tournament/Leaderboard.h"
#include "rooms/tournament/TournamentServices.h"
#include "runtime/core/Loop.h"

namespace rooms {

class Results {
public:
    static constexpr double TOGGLE_MS = 10000;

    // The owner's buttons and listeners live as long as the owner screen.
    Results(fw::BaseUIScreen& owner, rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> layout,
              const TournamentServices& services, bool today);
    ~Results();
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;

    Leaderboard& board() { return *m_board; }
    void draw();
    // The phone's connect button on the team tab (null elsewhere).
    const std::shared_ptr<fw::Button>& connectButton() const { return m_connect; }

private:
    fw::BaseUIScreen& m_owner;
    rt::Loop& m_loop;
    std::shared_ptr<rt::DisplayObjectContainer> m_layout;
    const TournamentServices& m_services;
    bool m_today;
    std::unique_ptr<Leaderboard> m_board;
    void showConnect();
    void connect();

    std::shared_ptr<fw::Button> m_up, m_down, m_connect;
    rt::TimerId m_timer = 0;
    rt::Lifetime m_life; // last: a login's answer after the board is gone is dropped
};

// Today's board on the tournament screen: a board of today that titles its
// layout "titleTxt" after the build.
class TodayResults : public Results {
public:
    TodayResults(fw::BaseUIScreen& owner, rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> layout,
                 const TournamentServices& services);
    // The title alone, for a screen that has no ranking service to build the board.
    static void setTitle(const std::shared_ptr<rt::DisplayObjectContainer>& layout, const TournamentServices& services);
};

// Sets a text child, when the container has one of that name.
void setChildText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name,
                  const std::string& text);
std::shared_ptr<rt::DisplayObjectContainer> childContainer(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                                           const std::string& name);

} // namespace rooms
