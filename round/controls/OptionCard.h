#pragma once
// One of the purchase panel's four card-count options: its price in
// tickets (or the free label), the hover or press highlight, the buy
// button, the check mark of the chosen option and the short payment
// animation that shows the tickets taken. The option only shows state; the
// panel does the buying and treats every click that reaches the option clip
// as a purchase click for it.
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

struct OptionCardSetup {
    bool phone = false;        // the phone build: a press highlights, there is no hover
    bool tournament = false;   // a tournament room: every option is free
    bool tutorialRoom = false; // the tutorial room: its one-ticket option stays highlighted
    // The text of "IDS_TAVI_BUY_TICKETS_FREE" in the player's language.
    std::string freeText = "IDS_TAVI_BUY_TICKETS_FREE";
};

class OptionCard {
public:
    static constexpr const char* UNSELECT_FRAME = "normal";
    static constexpr const char* OVER_FRAME = "over";

    // "Ticket" for an amount of 1 or -1, else "Tickets".
    static std::string ticketWord(long long amount);

    // The clip must hold the children named in the panel art; a missing one
    // is written to the log and that part of the look is left out.
    OptionCard(std::shared_ptr<rt::Sprite> clip, unsigned price, OptionCardSetup setup);
    ~OptionCard();
    OptionCard(const OptionCard&) = delete;
    OptionCard& operator=(const OptionCard&) = delete;

    // Back to the unselected, plain look.
    void reset();
    // Ignored in a tournament room.
    void setPrice(unsigned price);
    // The tickets just taken (negative) or given back (positive); ignored
    // while the option is not enabled and in a tournament room.
    void setPay(long long amount);
    // Selects the option; `fromClick` says a click made the choice (the
    // payment plays for clicks, and for every choice on the phone build).
    void forceSelect(bool fromClick = false, bool withoutAnimation = false);
    void forceOver();
    void forceOut();

    const std::shared_ptr<rt::Sprite>& content() const { return m_clip; }
    unsigned price() const { return m_price; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool selected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }
    // The payment animation is on show.
    bool paying() const;
    // The tutorial room's one-ticket option keeps its highlight.
    bool tutorialHighlight() const { return m_setup.tutorialRoom && m_price == 1; }

private:
    template <class T>
    std::shared_ptr<T> part(rt::DisplayObjectContainer& in, const char* name, bool optional = false);
    void wireBuyButton();
    void connectOwnEvents();
    void disconnectOwnEvents();
    void writePrice();
    void takeOff(const std::shared_ptr<rt::DisplayObject>& child);
    void putOnTop(const std::shared_ptr<rt::DisplayObject>& child);
    void refreshGreen();
    void highlightedLook();
    void plainLook();

    std::shared_ptr<rt::Sprite> m_clip;
    OptionCardSetup m_setup;
    unsigned m_price = 0;
    bool m_enabled = false;
    bool m_selected = false;

    std::shared_ptr<rt::MovieClip> m_payMc, m_bg, m_buyBtn, m_check;
    std::shared_ptr<rt::TextField> m_payTxt, m_ticketTxt, m_priceTxt, m_freeTxt;
    std::shared_ptr<rt::DisplayObject> m_ticketMc, m_bgGreen;
    std::vector<rt::ListenerId> m_ownListeners;
    rt::Lifetime m_life;
};

} // namespace bingo::round
