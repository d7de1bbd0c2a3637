/*
 * Runs the auto-mode checkbox on whatever art it is given, looking parts up by name at each use,
 * so a part the art lacks is skipped. The checked state has no field of its own: it is the
 * visibility of the "checkmark" part. Prices and the sale flag live in members, so setArt() can
 * draw them again on new art. Clicks go through toggleAutoMode(), which updates the art, then
 * calls store, then the listeners.
 */
#include "round/controls/AutoModeCheckboxWithLabel.h"

#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

namespace {
// The background's hover frames, when its timeline has them.
void showFrame(rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return clip.gotoAndStop(label);
}
} // namespace

void AutoModeCheckboxWithLabel::showPart(const char* name, bool on, double alpha) const {
    if (auto p = part<rt::DisplayObject>(name)) {
        p->setVisible(on);
        p->setAlpha(alpha);
    }
}

void AutoModeCheckboxWithLabel::writePart(const char* name, const std::string& text) const {
    if (auto t = part<rt::TextField>(name)) t->setText(text);
}

void AutoModeCheckboxWithLabel::setArt(std::shared_ptr<rt::Sprite> art) {
    // Drops the handlers on the previous art first, so clicks there no longer toggle this
    // checkbox.
    m_artLife.reset();
    m_art = std::move(art);
    if (!m_art) {
        if (log) log(NO_ART);
        return;
    }
    m_art->setButtonMode(true);
    m_art->setUseHandCursor(true);
    m_art->addEventListener(rt::MouseEvent::CLICK, m_artLife, [this](rt::Event&) {
        auto mark = part<rt::DisplayObject>("checkmark");
        toggleAutoMode(!(mark && mark->visible()));
    });
    auto hover = [this](const char* frame) {
        return [this, frame](rt::Event&) {
            if (auto bg = part<rt::MovieClip>("checkmarkBg")) showFrame(*bg, frame);
        };
    };
    m_art->addEventListener(rt::MouseEvent::ROLL_OVER, m_artLife, hover("over"));
    m_art->addEventListener(rt::MouseEvent::ROLL_OUT, m_artLife, hover("normal"));
    if (auto bg = part<rt::MovieClip>("checkmarkBg")) showFrame(*bg, "normal");
    // New art starts unchecked whatever the old one showed, and neither store nor the listeners
    // hear of it. The mark must be hidden before the two price calls, which skip their drawing
    // while isChecked() is true.
    for (const char* name : {"checkmark", "autoDaubPriceSlash", "salePriceTxt", "saleTicketMc"}) showPart(name, false);
    setNormalPrice(m_normalPrice);
    setSalePrice(m_salePrice);
}

void AutoModeCheckboxWithLabel::setNormalPrice(int tickets) {
    m_normalPrice = tickets;
    // While checked the price text stays blank; the number kept here is written when the box is
    // unchecked.
    if (m_art && !isChecked()) writePart("normalPriceTxt", std::to_string(tickets));
}

void AutoModeCheckboxWithLabel::setSalePrice(int tickets) {
    m_salePrice = tickets;
    if (!isChecked()) toggleSale(m_onSale);
}

bool AutoModeCheckboxWithLabel::isChecked() const {
    auto mark = part<rt::DisplayObject>("checkmark");
    return mark && mark->visible();
}

void AutoModeCheckboxWithLabel::toggleSale(bool onSale) {
    if (!m_art) return;
    m_onSale = onSale;
    for (const char* name : {"autoDaubPriceSlash", "salePriceTxt", "saleTicketMc"}) showPart(name, onSale);
    if (onSale) {
        writePart("salePriceTxt", std::to_string(m_salePrice));
        showPart("normalPriceTxt", true, 0.5);
        showPart("normalTicketMc", true, 0.5);
    } else {
        writePart("salePriceTxt", "");
    }
}

void AutoModeCheckboxWithLabel::toggleAutoMode(bool checked) {
    // A repeat of the current state ends here, so it is neither stored nor announced.
    if (!m_art || checked == isChecked()) return;
    showPart("checkmark", checked);
    if (store) store(ID_ATTR_IS_AUTOMODE_CHECKED, checked);
    if (checked) {
        for (const char* name : {"normalPriceTxt", "normalTicketMc", "salePriceTxt", "saleTicketMc", "autoDaubPriceSlash"})
            showPart(name, false);
        writePart("normalPriceTxt", "");
        writePart("salePriceTxt", "");
    } else {
        // Full alpha comes first: toggleSale() below dims these two parts to 0.5 again when a sale
        // is on.
        showPart("normalPriceTxt", true);
        showPart("normalTicketMc", true);
        writePart("normalPriceTxt", std::to_string(m_normalPrice));
        toggleSale(m_onSale);
    }
    if (m_listeners.empty()) return;
    // With a normal price of 5, a sale price of 3 and the sale on, the event carries 3 both on
    // checking and on unchecking.
    const AutoModeCheckboxWithLabelEvent event{m_onSale ? m_salePrice : m_normalPrice, checked};
    // A listener may add another; announce to those there were.
    const auto listeners = m_listeners;
    for (const auto& fn : listeners) fn(event);
}

void AutoModeCheckboxWithLabel::addToggledListener(const rt::Lifetime& owner,
                                                   std::function<void(const AutoModeCheckboxWithLabelEvent&)> fn) {
    if (fn) m_listeners.push_back(rt::owned(owner, std::move(fn)));
}

} // namespace bingo::round
