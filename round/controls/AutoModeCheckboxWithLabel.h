#pragma once
// The auto-mode checkbox of the purchase panel, with the mode's normal and
// sale price in tickets. Toggling stores the choice with the player and
// announces it with the price that applies, so the panel can move its card
// prices.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

struct AutoModeCheckboxWithLabelEvent {
    static constexpr const char* TOGGLED = "AutoModeCheckboxWithLabelEvent::toggled";
    int price = 0;          // the sale price when on sale, else the normal price
    bool isChecked = false; // the new state
};

class AutoModeCheckboxWithLabel {
public:
    static constexpr const char* ID_ATTR_IS_AUTOMODE_CHECKED = "isAutoModeChecked";
    static constexpr const char* NO_ART = "Art for AutoModeCheckboxWithLabel was not set.";

    // Where the choice is stored (the player's save attribute) and the
    // developer log; both may be empty.
    std::function<void(const std::string& attribute, bool value)> store;
    std::function<void(const std::string& line)> log;

    void setArt(std::shared_ptr<rt::Sprite> art);
    const std::shared_ptr<rt::Sprite>& art() const { return m_art; }
    void setNormalPrice(int tickets);
    void setSalePrice(int tickets);
    int normalPrice() const { return m_normalPrice; }
    int salePrice() const { return m_salePrice; }
    void toggleSale(bool onSale);
    void toggleAutoMode(bool checked);
    bool isChecked() const;
    bool isOnSale() const { return m_onSale; }

    // Listens for the toggled event while the owner lives.
    void addToggledListener(const rt::Lifetime& owner, std::function<void(const AutoModeCheckboxWithLabelEvent&)> fn);

private:
    template <class T>
    std::shared_ptr<T> part(const char* name) const {
        return m_art ? m_art->getChildByNameAs<T>(name) : nullptr;
    }
    void showPart(const char* name, bool on, double alpha = 1) const;
    void writePart(const char* name, const std::string& text) const;

    std::shared_ptr<rt::Sprite> m_art;
    int m_normalPrice = 0;
    int m_salePrice = 0;
    bool m_onSale = false;
    std::vector<std::function<void(const AutoModeCheckboxWithLabelEvent&)>> m_listeners;
    rt::Lifetime m_artLife; // the handlers on the current art
};

} // namespace bingo::round
