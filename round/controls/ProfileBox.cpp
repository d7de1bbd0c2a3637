/*
 * Fills an existing display clip with the player's balances, level, first name and picture,
 * reading each value through a hook at the moment it is drawn. The constructor looks up the bars
 * once, wires the two plus buttons to the store hooks and then runs every update, so the box
 * starts out filled. Nothing here watches for changes: the owner has to call the matching update
 * when a value changes. A missing bar, field or hook is tolerated, and a missing number hook shows
 * a default.
 */
#include "round/controls/ProfileBox.h"

#include "framework/display/GPUTools.h"
#include "framework/util/NumberUtil.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {

// A missing bar gives null silently, while a bar without the named child is also logged. Callers
// must therefore expect a null button. The click listener is tied to the given lifetime.
std::shared_ptr<fw::BingoButton> plusButton(const std::shared_ptr<rt::DisplayObjectContainer>& bar, const char* name,
                                            const rt::Lifetime& life, std::function<void()> onClick) {
    if (!bar) return nullptr;
    auto clip = bar->getChildByNameAs<rt::MovieClip>(name);
    if (!clip) {
        rt::debugOut(std::string("ProfileBox: no button \"") + name + "\"");
        return nullptr;
    }
    // The panel leaves the stage while the cards show; its buttons stay.
    fw::ButtonOptions options;
    options.autoDestroy = false;
    auto made = fw::create<fw::BingoButton>(fw::PropertySet::withContent(clip), false, false, options);
    made->addEventListener(rt::MouseEvent::CLICK, life, [fn = std::move(onClick)](rt::Event&) {
        if (fn) fn();
    });
    return made;
}

// With the mouse disabled, the text field no longer takes clicks itself.
void noMouse(const std::shared_ptr<rt::DisplayObjectContainer>& bar, const char* name) {
    if (!bar) return;
    if (auto field = bar->getChildByNameAs<rt::TextField>(name)) field->setMouseEnabled(false);
}

} // namespace

ProfileBox::ProfileBox(std::shared_ptr<rt::DisplayObjectContainer> clip, ProfileBoxHooks hooks)
    : m_hooks(std::move(hooks)), m_content(std::move(clip)) {
    // Without a clip the bars and buttons stay null, and the same check at the top of each update
    // makes it return early.
    if (!m_content) return;
    m_money = m_content->getChildByNameAs<rt::DisplayObjectContainer>("moneyBar");
    m_tickets = m_content->getChildByNameAs<rt::DisplayObjectContainer>("ticketsBar");
    m_xp = m_content->getChildByNameAs<rt::DisplayObjectContainer>("xpBar");
    if (auto money = std::dynamic_pointer_cast<rt::MovieClip>(m_money)) money->stop();
    if (auto tickets = std::dynamic_pointer_cast<rt::MovieClip>(m_tickets)) tickets->gotoAndStop(TICKETS_FRAME);
    if (m_xp) m_holder = m_xp->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
    noMouse(m_money, "textCoin");
    noMouse(m_tickets, "textTickets");
    m_plusCoin = plusButton(m_money, "plusCoinBtn", m_life, [this] {
        if (m_hooks.openCoinStore) m_hooks.openCoinStore();
    });
    m_plusTicket = plusButton(m_tickets, "plusTicketBtn", m_life, [this] {
        if (m_hooks.openTicketStore) m_hooks.openTicketStore();
    });
    reset();
    updateTickets();
    doUpdateMoney();
}

// The click handlers capture this, so their lifetime ends before the buttons are destroyed. The
// buttons were made with autoDestroy off, which is why they are destroyed here by hand.
ProfileBox::~ProfileBox() {
    m_life.reset();
    if (m_plusCoin) m_plusCoin->destroy();
    if (m_plusTicket) m_plusTicket->destroy();
}

// For example, 1234567 becomes "1,234,567". The value passes through a double, which holds whole
// numbers exactly up to 2^53.
std::string ProfileBox::balance(std::int64_t value) {
    return fw::NumberUtil::format(static_cast<double>(value), 1, ",");
}

void ProfileBox::setText(const std::shared_ptr<rt::DisplayObjectContainer>& bar, const char* name,
                         const std::string& text) const {
    if (!bar) return;
    if (auto field = bar->getChildByNameAs<rt::TextField>(name)) fw::GPUTools::setText(*field, text);
}

void ProfileBox::reset() {
    if (!m_content) return;
    const bool social = m_hooks.socialConnected && m_hooks.socialConnected();
    // A loaded picture stays, and so do the name and level shown with it.
    if (social) {
        if (m_picture) return;
        // Dropping the loader takes the silhouette out, and clearing the pointer lets a later
        // disconnected reset load it again.
        m_placeholder.reset();
        if (m_holder) m_holder->removeChildren();
        const std::string url = m_hooks.pictureUrl ? m_hooks.pictureUrl() : "";
        if (m_hooks.loadPicture && m_holder) m_picture = m_hooks.loadPicture(url, m_holder, PICTURE_SIZE, PICTURE_SIZE);
        if (!m_picture) m_picture = std::make_shared<int>(0); // nothing to load with: counted as loaded
    } else {
        if (m_placeholder) return;
        if (m_hooks.loadPicture && m_holder)
            m_placeholder = m_hooks.loadPicture(m_hooks.placeholderUrl, m_holder, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
        // The dummy pointer marks the attempt as done, so the next reset returns early and
        // hasPlaceholder() answers true even with nothing loaded.
        if (!m_placeholder) m_placeholder = std::make_shared<int>(0);
    }
    setText(m_xp, "name_text", m_hooks.firstName ? m_hooks.firstName() : "");
    updateXP();
}

void ProfileBox::updateTickets() {
    if (!m_content) return;
    setText(m_tickets, "textTickets", balance(m_hooks.tickets ? m_hooks.tickets() : 0));
}

void ProfileBox::doUpdateMoney() {
    if (!m_content) return;
    setText(m_money, "textCoin", balance(m_hooks.coins ? m_hooks.coins() : 0));
}

// Without a level hook the box shows level 1, whereas the balances fall back to 0.
void ProfileBox::updateXP() {
    if (!m_content) return;
    setText(m_xp, "textLevel", std::to_string(m_hooks.level ? m_hooks.level() : 1));
}

} // namespace bingo::round
