#pragma once
// The hints three features show on the player's first visit: the mega card
// screen, the tournament menu and the slot machine. Each is a popup of the
// "tutorial" library over the feature's screen; the feature decides when it
// opens, the hint what moves it on and when it closes.
#include <memory>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"
#include "tutorial/TutorialPopup.h"

namespace tutorial {

// Over the mega card screen until a button, the screen's departure or the
// screen's profile button; closing it ends the tutorial's showing flag.
class TMegaCard : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_14";
    TMegaCard(fw::PropertySet props, BasicTutorial& flow, std::shared_ptr<rt::DisplayObject> screen)
        : TutorialPopup(std::move(props), flow), m_screen(std::move(screen)) {}
    const char* className() const override { return "TMegaCard"; }
    // Harmless a second time.
    void closeHint();

protected:
    void init() override;
    void destroy() override;

private:
    std::weak_ptr<rt::DisplayObject> m_screen;
    rt::Lifetime m_watch;
};

// Over the tournament menu for ten seconds at most, less if the menu goes
// first; it has no button.
class TTournamentRoom : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_13";
    static constexpr double kShownMs = 10000;
    TTournamentRoom(fw::PropertySet props, BasicTutorial& flow, std::shared_ptr<rt::DisplayObject> menu)
        : TutorialPopup(std::move(props), flow), m_menu(std::move(menu)) {}
    const char* className() const override { return "TTournamentRoom"; }

protected:
    void init() override;
    void destroy() override;

private:
    void closeHint();
    std::weak_ptr<rt::DisplayObject> m_menu; // the listener does not keep the menu
    rt::Lifetime m_watch;
};

// Over the slot machine until its first spin: the slot machine reads the
// frame (spins only on frame 2) and removes the hint as a spin starts.
class TSlotMachine : public TutorialPopup {
public:
    static constexpr const char* kSymbol = "tutorial_18";
    // The bubble's height in its art, which fits above the machine's reels.
    static constexpr double kBubbleHeight = 136;
    using TutorialPopup::TutorialPopup;
    const char* className() const override { return "TSlotMachine"; }
    // One frame on; nothing on the last.
    void nextFrame();
    // Its bubble set on the top of the machine's front, over the title and
    // above the reels, wherever the stage has placed the machine: the reels,
    // the spin button and the close stay in sight.
    void standOver(const rt::DisplayObject& front);

protected:
    void init() override;
};

// The openers, and what the features ask of their open hint. A hint whose
// art is missing is not shown (logged) and the feature works without it.
// The tournament hint records the first visit whether or not it shows, and
// shows nothing to a player who skipped the tutorials (the mega card screen
// does the same itself); the slot machine's opens while its first spin is
// not played.
class FeatureHints {
public:
    explicit FeatureHints(BasicTutorial& flow) : m_flow(flow) {}
    // The mega card screen records the first visit and asks for the hint
    // only when it is due: this only opens it (none without its art).
    std::shared_ptr<TMegaCard> openMegaCard(std::shared_ptr<rt::DisplayObject> screen);
    // The screen's profile button takes the hint away.
    void removeMegaCard();
    void openTournament(std::shared_ptr<rt::DisplayObject> menu);
    void openSlotMachine();
    // The slot machine hint's frame, 0 when none shows.
    int slotMachineFrame() const;
    void slotMachineNextFrame();
    void removeSlotMachine();
    std::shared_ptr<TMegaCard> megaCard() const { return m_megaCard.lock(); }
    std::shared_ptr<TTournamentRoom> tournament() const { return m_tournament.lock(); }
    std::shared_ptr<TSlotMachine> slotMachine() const { return m_slot.lock(); }

private:
    BasicTutorial& m_flow;
    std::weak_ptr<TMegaCard> m_megaCard;
    std::weak_ptr<TTournamentRoom> m_tournament;
    std::weak_ptr<TSlotMachine> m_slot;
};

} // namespace tutorial
