/*
 * Wraps up to four option clips of the panel and translates between card counts 1 to 4 and array
 * slots 0 to 3. Clicks go out through one callback, while selection and price changes come back in
 * through the view methods. A slot stays null when its clip is missing, so each access checks for
 * that.
 */
#include "round/controls/CardOptions.h"

#include <algorithm>

#include "runtime/core/DebugOut.h"

namespace bingo::round {

namespace {
// Clamps below zero before the conversion, as a negative value such as -3 would otherwise turn
// into a huge unsigned price.
unsigned asPrice(long long value) { return static_cast<unsigned>(std::max(0LL, value)); }
} // namespace

CardOptions::CardOptions(const rt::DisplayObjectContainer& panel, const std::vector<int>& prices,
                         OptionCardSetup setup, std::function<void(int n)> click)
    : m_click(std::move(click)) {
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "buy_" + std::to_string(n);
        auto clip = panel.getChildByNameAs<rt::Sprite>(name);
        if (!clip) {
            rt::debugOut("CardOptions: the panel has no option \"" + name + "\"");
            continue;
        }
        // A list shorter than four gives the remaining options a price of 0.
        const int price = static_cast<std::size_t>(n) <= prices.size() ? prices[static_cast<std::size_t>(n - 1)] : 0;
        m_options[static_cast<std::size_t>(n - 1)] = std::make_unique<OptionCard>(clip, asPrice(price), setup);
        clip->addEventListener(rt::MouseEvent::CLICK, m_life, [this, n](rt::Event&) {
            if (m_click) m_click(n);
        });
    }
}

OptionCard* CardOptions::option(int n) {
    return n >= 1 && n <= 4 ? m_options[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

// An `n` outside 1 to 4 matches no option, so every one is reset.
void CardOptions::select(int n, std::optional<int> payment, bool animate) {
    for (int i = 1; i <= 4; ++i) {
        OptionCard* o = option(i);
        if (!o) continue;
        if (i != n) {
            o->reset();
            continue;
        }
        // The payment is set before the option is selected; without one the option's earlier
        // payment is left alone.
        if (payment) o->setPay(*payment);
        o->forceSelect(animate, !animate);
    }
}

void CardOptions::resetAll() {
    for (auto& o : m_options)
        if (o) o->reset();
}

void CardOptions::setPrices(const std::vector<int>& prices) {
    // A shorter list leaves the remaining options at their old prices, unlike the constructor.
    for (std::size_t i = 0; i < m_options.size() && i < prices.size(); ++i)
        if (m_options[i]) m_options[i]->setPrice(asPrice(prices[i]));
}

void CardOptions::showOptions(bool shown) {
    for (auto& option : m_options)
        if (option && option->content()) option->content()->setVisible(shown);
}

void CardOptions::addToPrices(int change) {
    // The sum is made in a wide signed type so it can go below zero and be clamped: 2 with a
    // change of -5 gives -3, shown as 0.
    for (auto& o : m_options)
        if (o) o->setPrice(asPrice(static_cast<long long>(o->price()) + change));
}

} // namespace bingo::round
