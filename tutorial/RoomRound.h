#pragma once
// The scripted first round of a special room (the panda, pattern and
// puppies rooms): a popup of the "tutorial" library over an ordinary live
// room whose running flag makes the room, the buy panel, the cards and the
// play world set the live round aside. The tutorial calls the balls of a
// fixed script on card 0, runs the bingo check itself, ends the round into
// the summary and, at its end, enters the live room again with the done flag
// set.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialState.h"

namespace bingo::round {
class BingoWorld;
class Card;
class CardNumber;
} // namespace bingo::round

namespace fw {
class LoadingImage;
}

namespace tutorial {

// What tells one scripted room round from another.
struct RoomRoundSetup {
    const char* placement;         // of the skip confirmation
    int roomId;                    // the room's usual id (the summary names it)
    bool RuntimeFlags::*running;   // set while the tutorial shows
    const char* doneKey;           // the stored done flag
    bool forgetWorld;              // the end drops the play world as well
};

class RoomRound : public TutorialPopup {
public:
    static constexpr double kRetryMs = 1000;

    RoomRound(fw::PropertySet props, BasicTutorial& flow, RoomRoundSetup setup);

    const RoomRoundSetup& setup() const { return m_setup; }
    bool running() const;
    // The way out, from the last frame's continue, a yes to the skip or the
    // end of the summary's chain: with the running flag still set the play
    // world goes, the lobby shows and the live room is entered again (the
    // flag clears once it is connected); then the flags and the popup go.
    void endRoutine();
    // The same way out without a popup: the play world, the lobby, the live
    // room (by the id the round was played in), then the flags.
    static void finish(BasicTutorial& flow, const RoomRoundSetup& setup, int roomId);
    // The room the round plays in: the play world's, else the usual one.
    int roomId() const { return m_roomId; }
    // The three rounds' setups: panda, pattern, puppies.
    static const std::vector<RoomRoundSetup>& setups();
    static const RoomRoundSetup kPanda, kPatterns, kPuppies;

protected:
    void init() override;
    void destroy() override;
    bingo::round::BingoWorld* world() const;
    // Card 0 of the play world, none while the cards are not built.
    bingo::round::Card* card0() const;
    // False, with `retry` scheduled a second later, while there are no cards.
    bool cardsReady(std::function<void()> retry);
    // The buy panel's one-shot purchase callback.
    void armBuy(std::function<void()> bought);
    // The play world's one-shot bingo callback, then its check of card 0.
    void checkBingo(std::function<void()> won);
    // "userEnds" to the room, the summary, the play world reset and the
    // done flag.
    void endRound();
    void setDone();
    // The arrow over the cell's clip on card 0, hidden; dx and dy in cell sizes.
    void pointArrowAt(const bingo::round::CardNumber& cell, double dx = 0, double dy = 0);
    std::shared_ptr<rt::DisplayObject> cellClip(const bingo::round::CardNumber& cell) const;
    void hideArrow();
    void showArrow();
    // The skip button opens the confirmation; its yes runs the end routine.
    void wireSkip(const std::string& child);
    // The continue button runs whatever the current frame gave it (nothing
    // when the frame has set none yet).
    void wireContinue(const std::string& child);
    void onContinue(std::function<void()> action) { m_continue = std::move(action); }
    // The last frame stays on top of the popup layer, over the summary and
    // its chain, until the popup closes.
    void keepOverSummary();
    static constexpr double kOnTopMs = 250;
    bool mobile() const;

private:
    RoomRoundSetup m_setup;
    int m_roomId;
    std::function<void()> m_continue;
};

// The panda room's round: five blocks the player clicks on a fixed board.
class TPanda : public RoomRound {
public:
    static constexpr const char* kSymbol = "tutorial_23";
    static constexpr double kBuyHiddenMs = 3500;
    static constexpr double kStepMs = 100;
    static constexpr double kArrowMs = 1500;
    static constexpr double kCheckMs = 1000;
    static constexpr double kBingoMs = 3000;
    static constexpr double kAutoFrameMs = 5000;
    static constexpr int kBlocks = 5;
    // (row, column) of card 0's board, read when their turn comes.
    static constexpr int kBlockList[kBlocks][2] = {{4, 1}, {2, 1}, {4, 1}, {2, 4}, {3, 4}};
    static constexpr const char* kPictureRoot = "content/facebook/collection/room_19/";

    TPanda(fw::PropertySet props, BasicTutorial& flow);
    const char* className() const override { return "TPanda"; }
    // The next entry of the block list, 0 to 5.
    int blockIndex() const { return m_step; }
    int marker() const { return m_toFrame; }
    const bingo::round::CardNumber* currentBlock() const { return m_block; }
    // A click on the current block (the block's own clip calls it).
    void numberClicked();

protected:
    void init() override;
    void destroy() override;

private:
    void bought();
    void goToFrame(int frame, int marker);
    void blockStep();
    void bingo();
    void summaryStep();
    void moveHighlights();
    void removeHighlights();
    void loadPictures();

    int m_step = 0;
    int m_toFrame = 0;
    bool m_won = false;
    bingo::round::CardNumber* m_block = nullptr;
    std::shared_ptr<rt::DisplayObject> m_blockClip;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_highlights;
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictures;
    rt::Lifetime m_clickLife;
};

// The timed loop of the pattern and puppies rounds: each step daubs the
// cell the last one pointed at, points at the next and calls its ball a
// moment later; the player only buys and presses continue.
class TimedRoomRound : public RoomRound {
public:
    struct Timings {
        double buyWebMs, buyMobileMs, arrowMs, nextMs, bingoMs;
    };
    TimedRoomRound(fw::PropertySet props, BasicTutorial& flow, RoomRoundSetup setup, Timings timings);
    int advance() const { return m_advance; }
    const bingo::round::CardNumber* currentCell() const { return m_cell; }

protected:
    // The cell the step at `advance` points at, none when the script has no more.
    virtual bingo::round::CardNumber* cellAt(bingo::round::Card& card, int advance) = 0;
    // After the count is raised: true when the script is done (the bingo check runs).
    virtual bool afterStep(bingo::round::Card& card) = 0;
    virtual void bingo() = 0;
    // Pre-starts the round and runs the first step after the buy wait.
    void startSteps();
    void destroy() override;
    const Timings m_timings;

private:
    // A step runs only while no later one was scheduled: each schedule
    // voids the ones before it.
    void timedStep(std::uint64_t generation);
    void ballStep(std::uint64_t generation);
    std::uint64_t m_steps = 0;
    int m_advance = 0;
    bingo::round::CardNumber* m_cell = nullptr;
};

// The pattern room's round: the room's first pattern, cell by cell.
class PatternsTutorial : public TimedRoomRound {
public:
    static constexpr const char* kSymbol = "tutorial_19";
    static constexpr const char* kTabletSymbol = "tutorial_19_ipadSd";
    PatternsTutorial(fw::PropertySet props, BasicTutorial& flow);
    const char* className() const override { return "PatternsTutorial"; }
    // The pattern cells of card 0 the round daubs: its listed cells but the centre.
    static int scriptLength(const bingo::round::Card& card);

protected:
    void init() override;
    void destroy() override;
    bingo::round::CardNumber* cellAt(bingo::round::Card& card, int advance) override;
    bool afterStep(bingo::round::Card& card) override;
    void bingo() override;
};

// The puppies room's round: five cells that open the pet's way home.
class TPuppies : public TimedRoomRound {
public:
    static constexpr const char* kSymbol = "tutorial_22";
    static constexpr int kScript[5] = {1, 6, 7, 17, 22};
    TPuppies(fw::PropertySet props, BasicTutorial& flow);
    const char* className() const override { return "TPuppies"; }

protected:
    void init() override;
    bingo::round::CardNumber* cellAt(bingo::round::Card& card, int advance) override;
    bool afterStep(bingo::round::Card& card) override;
    void bingo() override;
};

} // namespace tutorial
