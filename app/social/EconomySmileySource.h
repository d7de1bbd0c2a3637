#pragma once
// The chat's smileys from the economy: the shop and the player's counts of
// the smiley manager, bought with the coin mirror; the shop and the
// out-of-coins offer are the store's, once it is made.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/Smilies.h"
#include "round/chat/ChatSmileys.h"

namespace rt {
class DisplayObjectContainer;
}

namespace bingo {

// A smiley's picture for the profile's and the shop's cells: the class of
// its key in the "store" library (null when missing).
std::shared_ptr<rt::DisplayObjectContainer> smileyPicture(const std::string& key);

class EconomySmileySource final : public round::SmileySource {
public:
    explicit EconomySmileySource(eco::Smilies& smilies) : m_smilies(smilies) {}
    std::function<void()> shop;
    std::function<void(const std::string& whatToBuy)> noMoney;

    std::vector<round::SmileyEntry> allSmilies() override;
    int count(const std::string& key) override { return m_smilies.count(key); }
    bool buy(const std::string& key, std::function<void(const std::string& key)> onBought) override;
    // A premium smiley is counted by its purchase (the paid unit's grant): the
    // chat's add as the purchase reports it finished counts nothing more.
    void add(const std::string& key) override;
    void openSmileyShop() override;
    void openNoMoney(const std::string& whatToBuy) override;
    void playSound(const std::string& id) override;

private:
    eco::Smilies& m_smilies;
    std::set<std::string> m_countedByPurchase;
};

} // namespace bingo
