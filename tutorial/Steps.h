#pragma once
// The basic tutorial's step popups and the skip confirmation.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tutorial/TutorialPopup.h"

namespace bingo::round {
class BingoWorld;
}
namespace bonus {
class DailyResume;
}
namespace eco::summary {
class GameResume;
}

namespace tutorial {

// "confirmation_screen": "yesBtn" runs the common skip and the step's own
// work; "noBtn" only closes.
class SkipTutorial : public TutorialPopup {
public:
    SkipTutorial(fw::PropertySet props, BasicTutorial& flow, std::function<void()> yes, std::string placement, int step)
        : TutorialPopup(std::move(props), flow), m_yes(std::move(yes)), m_placement(std::move(placement)), m_step(step) {}
    const char* className() const override { return "SkipTutorial"; }
    const std::string& placement() const { return m_placement; }

protected:
    void init() override;

private:
    void yes();
    std::function<void()> m_yes;
    std::string m_placement;
    int m_step;
};

// The first step: continue enters the tutorial room; skip grants at once.
class TWelcome : public TutorialPopup {
public:
    static constexpr double kArrowMs = 6000;
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TWelcome"; }
    void onContinue();

protected:
    void init() override;

private:
    void onSkipYes();
};

// The pattern demonstration: four patterns lit on card 0 over 11 s. While
// the player is asked whether to skip, it does not hand over to the play
// step: the answer is the demonstration's, whenever it comes.
class TPatterns : public TutorialPopup {
public:
    // How often the end looks again whether the skip question is answered.
    static constexpr double kAnswerWaitMs = 250;
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TPatterns"; }

protected:
    void init() override;

private:
    void highlight(const std::vector<std::pair<int, int>>& cells);
    void end();
    void onSkipYes();
    std::weak_ptr<TutorialPopup> m_question;
};

// The offline play step: three called balls and daubs, the double cover,
// then the player's bingo.
class TPlayGame : public TutorialPopup {
public:
    static constexpr double kWaitMs = 3000;
    static constexpr double kAfterPowerUpMs = 2000;
    static constexpr double kArrowMs = 5000;
    // The page that asks for the power-up, and the arrow's room before its button.
    static constexpr int kPowerUpFrame = 6;
    static constexpr double kArrowGap = 6;
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TPlayGame"; }
    int step() const { return m_step; }

protected:
    void init() override;

private:
    void call(int column, int row);
    void hook(int column, int row, std::function<void()> then);
    void hookPowerUp();
    void arrow();
    // Where the arrow shows: beside the power-up's use button on the page
    // that asks for it, at its place in the art (the card) on the others.
    void placeArrow();
    void onSkipYes();
    int m_step = 0;
    std::optional<std::pair<double, double>> m_arrowHome;
};

// The server play step: the same script on whatever card the service dealt.
class TPlayGameServer : public TutorialPopup {
public:
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TPlayGameServer"; }

protected:
    void init() override;

private:
    void call(int column, int row);
    void hook(int column, int row, std::function<void()> then);
    void end();
    void onSkipYes();
};

// Over the tutorial room's summary (the server variant): a summary button
// turns it to its second page, the level-up popup's close takes the player
// to the lobby and the bonus step.
class TGameResume : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_6";
    TGameResume(fw::PropertySet props, BasicTutorial& flow, eco::summary::GameResume* summary)
        : TutorialPopup(std::move(props), flow), m_summary(summary) {}
    const char* className() const override { return "TGameResume"; }
    // 0, then 6 once a summary button was pressed.
    int step() const { return m_step; }

protected:
    void init() override;

private:
    void continued();
    void finish();
    void onSkipYes();
    eco::summary::GameResume* m_summary; // read at init only
    int m_step = 0;
    bool m_finished = false;
};

// The lobby's bonus step: +10 tickets, then room 1 with a free first card;
// outside a tutorial, two help pages that close by themselves.
class TBonus : public TutorialPopup {
public:
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TBonus"; }
    void finish();

protected:
    void init() override;

private:
    void next();
    void ticketsAnimation();
    void completion();
    void onSkipYes();
    bool m_finished = false;
};

// The short flow's first step, over the daily tickets popup: its collect
// enters the tutorial room and, once connected, gives way to the buy hint.
class TDailyResume : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_2";
    TDailyResume(fw::PropertySet props, BasicTutorial& flow, std::shared_ptr<bonus::DailyResume> daily)
        : TutorialPopup(std::move(props), flow), m_daily(std::move(daily)) {}
    const char* className() const override { return "TDailyResume"; }
    // The daily popup closed: the step goes on to the tutorial room.
    void collected();

protected:
    void init() override;

private:
    void takeTicketIcon(bonus::DailyResume& daily);
    void onSkipYes();
    std::weak_ptr<bonus::DailyResume> m_daily;
    bool m_collected = false;
};

// The buy hint: waits for the next purchase attempt on the buy panel.
class TBuyCards : public TutorialPopup {
public:
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TBuyCards"; }

protected:
    void init() override;
    void destroy() override;

private:
    void purchased();
    // Where the web's hint goes: from under the phone's card options to over
    // the web room's chat lines.
    static constexpr double kWebBuyDx = -375, kWebBuyDy = -55;
};

// A hint over the buy panel that goes with the panel (watched each quarter
// second) or on finish(), once.
class BuyPanelHint : public TutorialPopup {
public:
    static constexpr double kWatchMs = 250;
    using TutorialPopup::TutorialPopup;
    void finish();

protected:
    void watch();

private:
    void watchPanel();
    bool m_watching = false;
};

// The power-up offer over the buy panel: closes after 6 s, on the store
// button or when the panel leaves.
class TOfferPowerUps : public BuyPanelHint {
public:
    static constexpr double kCloseMs = 6000;
    using BuyPanelHint::BuyPanelHint;
    const char* className() const override { return "TOfferPowerUps"; }

protected:
    void init() override;
    void destroy() override;
};

// Phones: over the buy panel, until a purchase attempt or the panel goes;
// it tells the player that three or four cards bring the swipe step.
class TSwipePre : public BuyPanelHint {
public:
    static constexpr const char* kSymbol = "tutorial_12";
    using BuyPanelHint::BuyPanelHint;
    const char* className() const override { return "TSwipePre"; }

protected:
    void init() override;
    void destroy() override;
};

// Phones: the swipe step over demonstration cards. The first press of the
// holder's "down" button turns the page; 4 s later the popup takes swipes,
// and the first vertical one ends the step 3 s later.
class TSwipe : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_15";
    static constexpr double kTryMs = 4000;
    static constexpr double kEndMs = 3000;
    TSwipe(fw::PropertySet props, BasicTutorial& flow, int cards)
        : TutorialPopup(std::move(props), flow), m_cards(cards) {}
    const char* className() const override { return "TSwipe"; }
    // The holder's first switch to the lower pair.
    void swipeButtoms();
    // One swipe over the popup: the cards follow; a vertical one ends the step.
    void swiped(int dx, int dy);
    bool takesSwipes() const { return m_takesSwipes; }
    // The step's end: the tutorial done and the demonstration gone.
    void end();

protected:
    void init() override;
    void destroy() override;

private:
    void onSkipYes();
    int m_cards;
    bool m_turned = false;
    bool m_takesSwipes = false;
    bool m_ending = false;
    bool m_ended = false;
    std::function<void()> m_stopSwipes;
};

} // namespace tutorial
