#pragma once
// The winners board drawn with the in-room art: the clip "winners" of
// "ingameUI" (the iPad variant has four rows), its rows "winner_<n>", the
// paging controls and, on the web, the place animation "firstMc". The board's
// state is kept by `Winners`; this view shows it after every change.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "round/controls/Compensation.h"
#include "round/controls/Winners.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

enum class WinnersLook { Web, IPad, Phone };

struct WinnersViewHooks {
    // The prize of a position (before the payout fraction) and that fraction.
    std::function<RankReward(int position)> rewardFor;
    std::function<double()> payoutFraction;
    std::function<bool()> hasRankRewards;
    // The n-th row of the room's prize table (from 1), none past its end:
    // what the board shows before the round has a winner.
    std::function<std::optional<RankReward>(int row)> rankRow;
    std::function<bool()> tournamentRoom;
    std::function<bool()> tutorialRoom;
    std::function<void(const std::string& sound)> playSound;
    // Loads a winner's picture into a holder, fitted inside size x size and
    // centred (size 0 on phones: the picture's own size).
    std::function<void(const WinnerPicture& picture, const std::shared_ptr<rt::DisplayObjectContainer>& holder, int size)>
        loadPicture;
    // Where the place animation plays: on top of the play world.
    std::function<std::shared_ptr<rt::DisplayObjectContainer>()> topLayer;
};

class WinnersView {
public:
    static constexpr const char* CLIP = "winners";
    static constexpr const char* ROW_PREFIX = "winner_";
    static constexpr const char* FINISH_SOUND = "winner_board";
    // A top row that is not position 1 sits this much lower than the
    // first-place row.
    static constexpr double LOWER_TOP_ROW = 4;

    // Without the clip the board stays empty and every call does nothing.
    WinnersView(Winners& winners, WinnersLook look, WinnersViewHooks hooks, std::string library = "ingameUI");
    ~WinnersView();
    WinnersView(const WinnersView&) = delete;
    WinnersView& operator=(const WinnersView&) = delete;

    // The rows of a new round: positions and prizes, no winners.
    void reset();
    // A winners list for the board: booked by `Winners`, then shown (after
    // the place animation when the player's new bingo starts one).
    void addWinner(const std::vector<std::string>& list);
    void moveUp();
    void moveDown();
    // A swipe on the iPad: up (negative dy) moves the list on by one.
    void touchInputHandler(double dx, double dy);
    // Draws the rows of the board's state.
    void drawRows();

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    bool placeAnimationPlaying() const { return m_animating; }
    std::shared_ptr<rt::MovieClip> row(int n) const;
    std::shared_ptr<rt::DisplayObject> upControl() const { return m_up; }
    std::shared_ptr<rt::DisplayObject> downControl() const { return m_down; }
    // The prize text of a position: scaled coins rounded up, with commas.
    std::string moneyText(int position) const;

private:
    void showControls();
    void placeAnimation();
    void finishPlaceAnimation();
    void fillRow(int n, int position, const std::string& entry);
    int pictureSize(int position) const;
    static std::string botName(const std::string& name);

    Winners& m_winners;
    WinnersLook m_look;
    WinnersViewHooks m_hooks;
    std::shared_ptr<rt::MovieClip> m_content;
    std::vector<std::shared_ptr<rt::MovieClip>> m_rows;
    std::vector<double> m_rowY;
    std::shared_ptr<rt::DisplayObject> m_up;
    std::shared_ptr<rt::DisplayObject> m_down;
    std::shared_ptr<rt::DisplayObjectContainer> m_firstMc;
    std::shared_ptr<rt::MovieClip> m_placeMc;
    std::shared_ptr<rt::DisplayObjectContainer> m_placeHolder;
    int m_drawnOffset = -1;
    int m_nextPhoneRow = 1;
    bool m_animating = false;
    rt::Lifetime m_life;
};

} // namespace bingo::round
