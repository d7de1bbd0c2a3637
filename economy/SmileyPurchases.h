#pragma once
// What buying a smiley needs of the purchase layer, until the store owns it.
#include <functional>
#include <string>

namespace eco {

class SmileyPurchases {
public:
    using Bought = std::function<void(const std::string& key, const std::string& orderId)>;
    virtual ~SmileyPurchases() = default;
    // The standalone web page's direct purchase (price in dollars, as text).
    virtual void buyFBItemStandalone(const std::string& key, const std::string& kind, const std::string& currency,
                                     const std::string& price, Bought done) = 0;
    // The store purchase of a premium item.
    virtual void buyFBItem(const std::string& kind, const std::string& key, const std::string& picture, Bought done) = 0;
    // Buys a vault item with coins and consumes it at once.
    virtual void buyCoinItems(const std::string& itemKey, std::function<void()> done) = 0;
};

} // namespace eco
