/*
 * Answers the chat's smiley calls from the economy's smiley manager, and opens the shop or the
 * out-of-coins offer through callbacks that may still be unset. Buying and adding share
 * m_countedByPurchase: buy marks a premium key there while its callback runs, and add skips a
 * marked key.
 */
#include "app/social/EconomySmileySource.h"

#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo {

std::shared_ptr<rt::DisplayObjectContainer> smileyPicture(const std::string& key) {
    const fw::LibraryClass picture = fw::Assets::getLibraryClass("store", key);
    // Null also comes back when the created object is not a container, because the cast then
    // fails.
    return picture ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(picture.create()) : nullptr;
}

std::vector<round::SmileyEntry> EconomySmileySource::allSmilies() {
    std::vector<round::SmileyEntry> out;
    for (const eco::SmileyRecord& r : m_smilies.getSmilies(nullptr, true))
        out.push_back({r.key, r.name, r.price, r.symbol, r.premium});
    return out;
}

bool EconomySmileySource::buy(const std::string& key, std::function<void(const std::string& key)> onBought) {
    const eco::SmileyRecord item = m_smilies.getItem(key);
    if (item.empty()) return false;
    // A real-money purchase reports its key when it finishes; a coin
    // purchase reports nothing.
    std::function<void()> done;
    // For a coin purchase, or with no onBought, done stays empty and the manager gets an empty
    // function.
    if (item.premium && onBought)
        done = [this, key, onBought] {
            // The mark stands only while onBought runs, so an add made inside it counts nothing
            // and a later add of the same key counts again.
            m_countedByPurchase.insert(key);
            onBought(key);
            m_countedByPurchase.erase(key);
        };
    return m_smilies.buy(key, std::move(done));
}

void EconomySmileySource::add(const std::string& key) {
    if (m_countedByPurchase.count(key)) return;
    m_smilies.add(key);
}

void EconomySmileySource::openSmileyShop() {
    if (shop) shop();
    else fw::Dev::log("smiley shop: the store is not made yet; the shop is not opened");
}

void EconomySmileySource::openNoMoney(const std::string& whatToBuy) {
    if (noMoney) noMoney(whatToBuy);
    else fw::Dev::log("not enough coins for " + whatToBuy + "; the store is not made yet");
}

void EconomySmileySource::playSound(const std::string& id) {
    if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(id);
}

} // namespace bingo
