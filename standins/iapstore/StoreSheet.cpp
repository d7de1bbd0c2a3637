/*
 * Builds the payment sheet as a small display tree: a dimmer as large as the layer, a centred
 * panel on it, and three texts and two buttons on the panel. A click goes to the private answer(),
 * which takes the sheet down and then calls the callback stored by ask(). The sheet, panel and
 * callback belong to one question and are let go together in dismiss().
 */
#include "standins/iapstore/StoreSheet.h"

#include "runtime/core/DebugOut.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace standin {

namespace {

constexpr double kWidth = 400;
constexpr double kHeight = 240;
constexpr double kPadding = 20;
constexpr double kButtonWidth = 160;
constexpr double kButtonHeight = 44;

std::shared_ptr<rt::TextField> sheetText(const std::string& text, double size, unsigned color, bool bold) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = color;
    format.bold = bold;
    format.align = rt::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setWidth(kWidth - 2 * kPadding);
    // Grows with the font: size 20 gives a height of 52.
    field->setHeight(size * 2 + 12);
    field->setText(text);
    return field;
}

} // namespace

StoreSheet::StoreSheet(std::function<Layer()> layer) : m_layer(std::move(layer)) {}

// Takes a sheet that is still up off its parent, which would otherwise go on showing it. The
// pending callback is not called.
StoreSheet::~StoreSheet() {
    if (m_sheet && m_sheet->parent()) m_sheet->parent()->removeChild(*m_sheet);
}

void StoreSheet::ask(const StoreProduct& product, std::function<void(bool)> answer) {
    // An earlier sheet goes first, and its callback is dropped without a call.
    dismiss();
    // Asked for at each sheet, so position and size are those of the moment.
    const Layer layer = m_layer ? m_layer() : Layer{};
    if (!layer.container) {
        rt::debugOut("iapstore: no layer to show the payment sheet on; the purchase is cancelled");
        // The answer comes before ask() returns, so the caller must be ready for it by then.
        if (answer) answer(false);
        return;
    }
    m_answer = std::move(answer);
    m_sheet = rt::make<rt::Sprite>();
    m_sheet->setName(kName);
    // The dimmer takes every click the sheet's buttons do not.
    m_sheet->graphics().beginFill(0x000000, 0.5);
    m_sheet->graphics().drawRect(0, 0, layer.width, layer.height);
    m_sheet->graphics().endFill();
    m_sheet->setX(layer.x);
    m_sheet->setY(layer.y);
    m_panel = rt::make<rt::Sprite>();
    m_panel->setName("panel");
    m_panel->graphics().beginFill(0xF4F4F7);
    m_panel->graphics().drawRoundRect(0, 0, kWidth, kHeight, 24, 24);
    m_panel->graphics().endFill();
    // A layer 800 wide puts the panel at 200; one narrower than the panel gives a negative offset,
    // with equal parts cut off on both sides.
    m_panel->setX((layer.width - kWidth) / 2);
    m_panel->setY((layer.height - kHeight) / 2);
    m_sheet->addChild(m_panel);

    auto title = sheetText("Confirm your purchase", 20, 0x1C1C28, true);
    title->setName("sheetTitle");
    title->setX(kPadding);
    title->setY(kPadding);
    m_panel->addChild(title);
    auto item = sheetText(product.title.empty() ? product.id : product.title, 18, 0x2B2B40, false);
    item->setName("sheetProduct");
    item->setX(kPadding);
    item->setY(kPadding + 44);
    m_panel->addChild(item);
    auto price = sheetText(product.price, 22, 0x1D5FD0, true);
    price->setName("sheetPrice");
    price->setX(kPadding);
    price->setY(kPadding + 98);
    m_panel->addChild(price);
    const double buttonsY = kHeight - kPadding - kButtonHeight;
    addButton("cancelBtn", "Cancel", kPadding, buttonsY, false);
    // The buttons start at 20 and 220 and are 160 wide, which leaves 40 between them.
    addButton("payBtn", "Buy", kWidth - kPadding - kButtonWidth, buttonsY, true);
    layer.container->addChild(m_sheet);
}

// Needs m_panel, so ask() creates the panel first. The flag chooses the colour and is also the
// answer that a click gives.
void StoreSheet::addButton(const std::string& name, const std::string& label, double x, double y, bool paid) {
    auto button = rt::make<rt::Sprite>();
    button->setName(name);
    button->graphics().beginFill(paid ? 0x1D5FD0 : 0x8A8A96);
    button->graphics().drawRoundRect(0, 0, kButtonWidth, kButtonHeight, 22, 22);
    button->graphics().endFill();
    button->setButtonMode(true);
    button->setMouseChildren(false);
    auto caption = sheetText(label, 18, 0xFFFFFF, true);
    caption->setWordWrap(false);
    caption->setWidth(kButtonWidth);
    caption->setHeight(30);
    caption->setY(8);
    button->addChild(caption);
    button->setX(x);
    button->setY(y);
    button->addEventListener(rt::MouseEvent::CLICK, m_life, [this, paid](rt::Event&) { answer(paid); });
    m_panel->addChild(button);
}

void StoreSheet::answer(bool paid) {
    // Moved to a local because dismiss() clears the member. The call comes last, since the
    // callback may open the next sheet through ask(), which a later dismiss() would take down
    // again. A second click finds no callback and reports nothing.
    auto answer = std::move(m_answer);
    m_answer = nullptr;
    dismiss();
    if (answer) answer(paid);
}

void StoreSheet::dismiss() {
    m_answer = nullptr;
    if (!m_sheet) return;
    // The click being handled comes from a button inside this sheet, so the tree is kept alive
    // here until another sheet is dismissed, instead of being destroyed under its own listener.
    m_gone = std::move(m_sheet);
    m_panel.reset();
    if (m_gone->parent()) m_gone->parent()->removeChild(*m_gone);
}

} // namespace standin
