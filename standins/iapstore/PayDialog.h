#pragma once
// The store's own payment sheet: what the device shows over the game when a
// purchase starts, naming the product and its price, with a button that
// pays and one that cancels. The store asks it for one purchase at a time.
#include <functional>
#include <string>

namespace standin {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string price; // as the store shows it, e.g. "$4.99"
};

class PayDialog {
public:
    virtual ~PayDialog() = default;
    // Shows the sheet for the product; answer(true) once the player pays,
    // answer(false) once they cancel. At most one sheet is shown.
    virtual void ask(const StoreProduct& product, std::function<void(bool paid)> answer) = 0;
    // Takes the sheet away without an answer (the purchase ended otherwise).
    virtual void dismiss() = 0;
};

} // namespace standin
