/*
 * Drives one option clip between two states: reset() gives the plain, enabled look, and
 * forceSelect() gives the chosen look and disables the option until reset() or setEnabled(true)
 * opens it again. The check mark, the payment and the price or free label are put on the clip and
 * taken off it as the state asks, while other parts are just hidden or shown. The clip's own hover
 * and press listeners exist while the option is enabled; those of the buy button stay for the
 * option's whole life. A part missing from the art is a null pointer, which the small helpers
 * skip.
 */
#include "round/controls/OptionCard.h"

#include <cstdlib>

#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

namespace {

// Skips a missing field, and leaves a field alone when it already holds the text.
void write(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field && field->text() != text) fw::GPUTools::setText(*field, text);
}

void show(const std::shared_ptr<rt::DisplayObject>& object, bool visible) {
    if (object) object->setVisible(visible);
}

void frame(const std::shared_ptr<rt::MovieClip>& clip, const char* label) {
    if (clip) clip->gotoAndStop(label);
}

// A part whose own children take no pointer events: what lands on it
// bubbles to the option clip as one part, so a click anywhere on the option
// reaches the panel. (A part with pointer events off would drop the hit
// altogether instead of passing it to the option.)
void quiet(const std::shared_ptr<rt::DisplayObject>& object) {
    if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(object)) container->setMouseChildren(false);
}

} // namespace

std::string OptionCard::ticketWord(long long amount) { return std::llabs(amount) == 1 ? "Ticket" : "Tickets"; }

// Finds a named child of the wanted type, or null. A null for a required part is logged with the
// option's name and is no error, so whatever uses the result has to allow for null.
template <class T>
std::shared_ptr<T> OptionCard::part(rt::DisplayObjectContainer& in, const char* name, bool optional) {
    auto found = in.getChildByNameAs<T>(name);
    if (!found && !optional)
        rt::debugOut("OptionCard: the option \"" + m_clip->name() + "\" has no \"" + name + "\"; it is left out");
    return found;
}

OptionCard::OptionCard(std::shared_ptr<rt::Sprite> clip, unsigned price, OptionCardSetup setup)
    : m_clip(std::move(clip)), m_setup(std::move(setup)), m_price(price) {
    if (!m_clip) throw std::logic_error("OptionCard needs its option clip");
    // All parts are looked up before anything is taken off the clip: reset() detaches several of
    // them, and a detached child can no longer be found by name. From then on the members keep the
    // detached parts alive.
    m_payMc = part<rt::MovieClip>(*m_clip, "payMc");
    if (m_payMc)
        if (auto credits = part<rt::DisplayObjectContainer>(*m_payMc, "creditsMc")) {
            m_payTxt = part<rt::TextField>(*credits, "payTxt");
            m_ticketTxt = part<rt::TextField>(*credits, "ticketTxt");
        }
    m_priceTxt = part<rt::TextField>(*m_clip, "priceTxt");
    m_freeTxt = part<rt::TextField>(*m_clip, "freeTxt");
    m_ticketMc = part<rt::DisplayObject>(*m_clip, "ticketMc");
    m_buyBtn = part<rt::MovieClip>(*m_clip, "buyBtn");
    m_bg = part<rt::MovieClip>(*m_clip, "bg");
    m_check = part<rt::MovieClip>(*m_clip, "check");
    m_bgGreen = part<rt::DisplayObject>(*m_clip, "bgGreen", true);

    m_clip->setButtonMode(true);
    for (int i = 0; i < m_clip->numChildren(); ++i)
        if (auto child = m_clip->getChildAt(i); child != m_buyBtn) quiet(child);
    quiet(m_payMc); // also when it is off the option
    quiet(m_check);
    quiet(m_freeTxt);
    quiet(m_priceTxt);
    if (m_buyBtn) {
        m_buyBtn->setMouseEnabled(true);
        m_buyBtn->setMouseChildren(false);
        m_buyBtn->setButtonMode(true);
    }

    // 1. The texts, then the parts of this kind of room.
    writePrice();
    write(m_freeTxt, m_setup.freeText);
    frame(m_bg, UNSELECT_FRAME);
    // One of the two labels goes at once: the price in a tournament room, the free label
    // elsewhere. In an ordinary room with price 0, reset() below swaps them again.
    takeOff(m_setup.tournament ? std::static_pointer_cast<rt::DisplayObject>(m_priceTxt)
                               : std::static_pointer_cast<rt::DisplayObject>(m_freeTxt));
    frame(m_buyBtn, tutorialHighlight() ? OVER_FRAME : UNSELECT_FRAME);
    refreshGreen();
    wireBuyButton();
    // Also enables the option and connects its own listeners, as m_enabled starts out false.
    reset();
}

// The clip is shared and can outlive this object, so the listeners and the play-once callbacks
// that point back here are taken off it first.
OptionCard::~OptionCard() {
    disconnectOwnEvents();
    if (m_payMc) fw::ClipUtil::removePlayOnceEvent(*m_payMc);
    if (m_check) fw::ClipUtil::removePlayOnceEvent(*m_check);
}

void OptionCard::writePrice() {
    write(m_priceTxt, std::to_string(m_price));
    // The cast comes before the minus sign because negating an unsigned value wraps round: a price
    // of 4 has to read "-4", not a huge positive number.
    write(m_payTxt, std::to_string(-static_cast<long long>(m_price)));
    write(m_ticketTxt, ticketWord(m_price));
}

// The parent check makes this do nothing for a part that is already off the clip, so callers need
// not track where it is.
void OptionCard::takeOff(const std::shared_ptr<rt::DisplayObject>& child) {
    if (child && child->parent() == m_clip.get()) m_clip->removeChild(*child);
}

// Removing and adding again makes the child the last one, which is drawn above its siblings.
void OptionCard::putOnTop(const std::shared_ptr<rt::DisplayObject>& child) {
    if (!child) return;
    takeOff(child);
    m_clip->addChild(child);
}

void OptionCard::refreshGreen() { show(m_bgGreen, tutorialHighlight()); }

void OptionCard::wireBuyButton() {
    if (!m_buyBtn) return;
    auto over = [this](rt::Event&) { highlightedLook(); };
    if (m_setup.phone) m_buyBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, over);
    else m_buyBtn->addEventListener(rt::MouseEvent::MOUSE_OVER, m_life, over);
    // Leaving the button restores the plain look, except for the tutorial option, whose highlight
    // has to stay.
    m_buyBtn->addEventListener(rt::MouseEvent::MOUSE_OUT, m_life, [this](rt::Event&) {
        if (!tutorialHighlight()) plainLook();
        refreshGreen();
    });
    // Releasing over the button is a click on the option itself.
    m_buyBtn->addEventListener(rt::MouseEvent::MOUSE_UP, m_life, [this](rt::Event&) {
        rt::MouseEvent click(rt::MouseEvent::CLICK, false);
        m_clip->dispatchEvent(click);
    });
}

void OptionCard::connectOwnEvents() {
    // Enabling twice must not connect twice: reset() calls setEnabled(true) even on an option that
    // is already enabled.
    if (!m_ownListeners.empty()) return;
    auto over = [this](rt::Event&) { highlightedLook(); };
    auto out = [this](rt::Event&) { plainLook(); };
    if (m_setup.phone) {
        m_ownListeners.push_back(m_clip->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, over));
        m_ownListeners.push_back(m_clip->addEventListener(rt::MouseEvent::MOUSE_UP, m_life, out));
        m_ownListeners.push_back(m_clip->addEventListener(rt::MouseEvent::ROLL_OUT, m_life, out));
    } else {
        m_ownListeners.push_back(m_clip->addEventListener(rt::MouseEvent::ROLL_OVER, m_life, over));
        m_ownListeners.push_back(m_clip->addEventListener(rt::MouseEvent::ROLL_OUT, m_life, out));
    }
}

void OptionCard::disconnectOwnEvents() {
    for (rt::ListenerId id : m_ownListeners) m_clip->removeEventListener(id);
    m_ownListeners.clear();
}

// The flag and the clip's own listeners change together. setPay() and forceSelect() test the flag,
// so a disabled option ignores both.
void OptionCard::setEnabled(bool value) {
    m_enabled = value;
    if (value) connectOwnEvents();
    else disconnectOwnEvents();
}

// The payment clip is on the option just from forceSelect() until its animation ends or reset()
// takes it off, so its parent serves as the flag.
bool OptionCard::paying() const { return m_payMc && m_payMc->parent() == m_clip.get(); }

void OptionCard::reset() {
    if (m_check) {
        // The pending play-once event goes before the rewind, so an interrupted animation cannot
        // finish later and act on the fresh state.
        fw::ClipUtil::removePlayOnceEvent(*m_check);
        m_check->gotoAndStop(1);
    }
    takeOff(m_check);
    setEnabled(true);
    m_selected = false;
    if (m_payMc) {
        fw::ClipUtil::removePlayOnceEvent(*m_payMc);
        m_payMc->gotoAndStop(1);
    }
    takeOff(m_payMc);
    show(m_freeTxt, false);
    takeOff(m_freeTxt);
    show(m_ticketMc, true);
    show(m_priceTxt, true);
    putOnTop(m_priceTxt);
    // Price 0 is treated like a tournament room: the price and the ticket picture give way to the
    // free label.
    if (m_setup.tournament || m_price == 0) {
        show(m_priceTxt, false);
        takeOff(m_priceTxt);
        show(m_ticketMc, false);
        show(m_freeTxt, true);
        putOnTop(m_freeTxt);
    }
    plainLook();
}

// Rewrites the texts only. Whether the price or the free label is on the clip is decided by
// reset().
void OptionCard::setPrice(unsigned price) {
    if (m_setup.tournament) return;
    m_price = price;
    writePrice();
}

void OptionCard::setPay(long long amount) {
    if (!m_enabled || m_setup.tournament) return;
    // A gain gets a plus sign and a loss already has its minus: 3 reads "+3", -2 reads "-2". Since
    // forceSelect() disables the option, the amount must be written before it.
    write(m_payTxt, (amount > 0 ? "+" : "") + std::to_string(amount));
    write(m_ticketTxt, ticketWord(amount));
}

void OptionCard::forceSelect(bool fromClick, bool withoutAnimation) {
    if (!m_enabled) return;
    setEnabled(false);
    m_selected = true;
    if (m_check) {
        putOnTop(m_check);
        fw::ClipUtil::playOnce(m_check);
    }
    frame(m_bg, UNSELECT_FRAME);
    show(m_buyBtn, false);
    // The payment needs a click or the phone build, a room that is not a tournament, and a payment
    // clip not yet on show. A desktop choice made by code, with fromClick false, stops here with
    // just the check mark.
    if (withoutAnimation || !(fromClick || m_setup.phone) || m_setup.tournament || !m_payMc || paying()) return;
    putOnTop(m_payMc);
    fw::ClipUtil::playOnce(m_payMc, m_life.guard([this](rt::MovieClip&) { takeOff(m_payMc); }));
}

void OptionCard::forceOver() { highlightedLook(); }

void OptionCard::forceOut() { plainLook(); }

void OptionCard::highlightedLook() {
    frame(m_bg, OVER_FRAME);
    show(m_buyBtn, true);
}

// The tutorial option is sent back to the highlighted look here, so reset(), forceOut() and the
// rolling-out listeners need no test of their own.
void OptionCard::plainLook() {
    if (tutorialHighlight()) {
        highlightedLook();
        refreshGreen();
        return;
    }
    frame(m_bg, UNSELECT_FRAME);
    show(m_buyBtn, false);
}

} // namespace bingo::round
