#pragma once
// One smiley cell: the smiley's picture (grey until the player owns it),
// the owned look and tick once owned, and while not owned a buy button with
// the price in coins or, for a premium smiley on the web, in US dollars.
// A profile cell makes its own clip ("smileyProfileb" of "profile"); a cell
// given a clip uses that one and follows the pointer over it. The purchase
// happens inside the cell; a premium smiley is only credited once the
// service confirmed its order (the store's order path does that), so the
// cell only starts it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/Button.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"

namespace profile {

struct SmileyItem {
    std::string key, name, symbol;
    std::optional<int> price;  // coins, or tenths of a dollar when premium; none for a free smiley
    bool premium = false;
};

struct SmileyCellHooks {
    bool web = true;
    std::function<int(const std::string& key)> count;
    // A coin smiley: true once the coins were taken and the smiley added,
    // false when they are short. A premium one: true once its order started.
    std::function<bool(const std::string& key)> buy;
    std::function<void()> noMoney;
    // The smiley's picture (class `key` of the smileys' library), null when missing.
    std::function<std::shared_ptr<rt::DisplayObjectContainer>(const std::string& key)> picture;
};

class SmiliesEntry {
public:
    // clip null: a profile cell, which makes its own.
    SmiliesEntry(const SmileyCellHooks& hooks, std::shared_ptr<rt::MovieClip> clip = nullptr);
    ~SmiliesEntry();
    SmiliesEntry(const SmiliesEntry&) = delete;
    SmiliesEntry& operator=(const SmiliesEntry&) = delete;

    // The profile refreshed after purchases (one for all cells).
    static void setCurrentProfile(std::function<void()> refresh);

    void updateInfo(const SmileyItem& item, bool store = false);
    void pressBuy();
    const std::shared_ptr<rt::MovieClip>& content() const { return m_clip; }
    const std::shared_ptr<fw::Button>& buyButton() const { return m_buy; }
    bool greyed() const;
    bool profileCell() const { return m_profileCell; }
    void destroy();

private:
    void pointer(bool over);
    bool owned() const { return m_count > 0; }

    const SmileyCellHooks& m_hooks;
    std::shared_ptr<rt::MovieClip> m_clip;
    std::shared_ptr<fw::Button> m_buy;
    std::shared_ptr<rt::DisplayObjectContainer> m_picture;
    SmileyItem m_item;
    int m_count = 0;
    bool m_profileCell = false;
    bool m_followPointer = false;
    rt::Lifetime m_life;
};

} // namespace profile
