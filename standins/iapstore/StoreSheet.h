#pragma once
// The device store's payment sheet as this machine draws it: a dimmed stage
// and a panel that names the product and its price, with "payBtn" (Buy) and
// "cancelBtn" (Cancel). It is drawn on the layer it is handed, above the
// game's popups, as a device draws its own sheet over the app.
#include <functional>
#include <memory>

#include "runtime/core/Lifetime.h"
#include "standins/iapstore/PayDialog.h"

namespace rt {
class DisplayObjectContainer;
class Sprite;
} // namespace rt

namespace standin {

class StoreSheet : public PayDialog {
public:
    static constexpr const char* kName = "storePaySheet";
    // layer: where the sheet goes, with the stage's size (none: no sheet,
    // and the purchase is cancelled).
    struct Layer {
        std::shared_ptr<rt::DisplayObjectContainer> container;
        double x = 0, y = 0; // the stage's top-left corner on the layer
        double width = 0;
        double height = 0;
    };
    explicit StoreSheet(std::function<Layer()> layer);
    ~StoreSheet() override;
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    void ask(const StoreProduct& product, std::function<void(bool paid)> answer) override;
    void dismiss() override;
    bool showing() const { return m_sheet != nullptr; }

private:
    void addButton(const std::string& name, const std::string& label, double x, double y, bool paid);
    void answer(bool paid);

    std::function<Layer()> m_layer;
    std::function<void(bool)> m_answer;
    std::shared_ptr<rt::Sprite> m_sheet;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::Sprite> m_gone; // taken off inside its own click: kept until that unwinds
    rt::Lifetime m_life;
};

} // namespace standin
