#pragma once
// The purchase panel's four card-count options on its art: an `OptionCard`
// on each of the panel's children "buy_1" to "buy_4", each click on an
// option clip turned into a purchase click for its count, and the look of
// the purchases the panel's state makes (`BuyCardOptionsView`).
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "round/controls/BuyCard.h"
#include "round/controls/OptionCard.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

class CardOptions final : public BuyCardOptionsView {
public:
    // `click` takes the option's count, from its clip's name. A missing
    // option clip is written to the log and left out.
    CardOptions(const rt::DisplayObjectContainer& panel, const std::vector<int>& prices, OptionCardSetup setup,
                std::function<void(int n)> click);

    // Option n (1 to 4), none when the panel lacks its clip.
    OptionCard* option(int n);

    void select(int n, std::optional<int> payment, bool animate) override;
    void resetAll() override;
    void setPrices(const std::vector<int>& prices) override;
    void addToPrices(int change) override;
    void showOptions(bool shown) override;

private:
    std::array<std::unique_ptr<OptionCard>, 4> m_options;
    std::function<void(int)> m_click;
    rt::Lifetime m_life;
};

} // namespace bingo::round
