/*
 * Builds the purchase panel from library art and keeps it in step with a `BuyCard` it refers to
 * but does not own. Clicks go to that state first, then `refresh` redraws the strip from it, then
 * the `changed` callback runs. The auto-mode checkbox feeds its price into the same state as a
 * surcharge. When the art cannot be made the object still exists without content, and the later
 * calls do nothing on it.
 */
#include "round/controls/BuyCardPanel.h"

#include "round/controls/ConfirmPopup.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/controls/ToolTip.h"
#include "framework/display/GPUTools.h"
#include "framework/locale/Locale.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

// The state must outlive the panel, which keeps a reference to it and hands it a raw view pointer
// that the destructor takes back.
BuyCardPanel::BuyCardPanel(BuyCard& state, const std::vector<int>& prices, BuyCardPanelSetup setup)
    : m_state(state), m_setup(std::move(setup)) {
    const char* name = m_setup.slotsOffered ? CLIP : CLIP_LIMITED;
    try {
        // A missing class, a clip that is not a sprite and a thrown asset error all end the same
        // way, with `m_content` null, so one check below handles them.
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(LIBRARY, name))
            m_content = std::dynamic_pointer_cast<rt::Sprite>(c.create());
    } catch (const fw::AssetsError& e) {
        rt::debugOut(std::string("BuyCardPanel: ") + e.what());
    }
    if (!m_content) {
        rt::debugOut(std::string("BuyCardPanel: no panel clip \"") + name + "\"");
        if (m_setup.assetFail) m_setup.assetFail(FAILURE, FAILURE_MS);
        // This runs while the constructor is still executing, so the callback cannot yet count on
        // having a finished panel.
        if (m_setup.leaveRoom) m_setup.leaveRoom();
        return;
    }
    // The lambda captures `this`, so the panel must stay at one address; the header deletes
    // copying.
    m_options = std::make_unique<CardOptions>(*m_content, prices, m_setup.options, [this](int n) { click(n); });
    m_state.setOptionsView(m_options.get());
    m_confirm = std::make_unique<ConfirmPopup>(*m_content);
    m_strip = m_content->getChildByNameAs<rt::Sprite>("boughtCards");
    if (!m_strip) rt::debugOut("BuyCardPanel: the panel has no \"boughtCards\" strip");
    if (m_strip) {
        m_count = m_strip->getChildByNameAs<rt::MovieClip>("boughtCard");
        m_closeBtn = m_strip->getChildByName("closeBtn");
        if (m_count) m_count->stop();
        if (m_closeBtn)
            m_closeBtn->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) {
                m_state.refund();
                refresh();
                if (m_setup.changed) m_setup.changed();
            });
        else rt::debugOut("BuyCardPanel: the strip has no refund button \"closeBtn\"");
    }
    if (m_setup.autoMode) {
        AutoModeCheckboxWithLabel& box = m_setup.autoMode->checkbox();
        box.setArt(m_content->getChildByNameAs<rt::Sprite>("autoModeCheckboxWithLabel"));
        box.addToggledListener(m_life, [this](const AutoModeCheckboxWithLabelEvent& e) {
            // The surcharge moves by a signed amount: a price of 3 adds 3 on ticking and takes 3
            // off on unticking. The two cancel only when both events carry the same price.
            m_state.addSurcharge(e.isChecked ? e.price : -e.price);
            followAutoModeTooltip();
            if (m_setup.changed) m_setup.changed();
        });
        followAutoModeTooltip();
        if (m_strip) m_setup.autoMode->setStarburst(m_strip->getChildByName("starburstAutoMode"));
        // Auto mode stays off until `offerAutoMode` brings an offer for the round.
        m_setup.autoMode->disable();
    }
    refresh();
}

// The order matters: the box is unticked before its prices change, and the stored choice is
// applied only after the new prices are in, so a tick is charged at this round's price.
void BuyCardPanel::offerAutoMode(const std::optional<AutoModeOffer>& offer, bool storedChecked) {
    AutoModeFeature* feature = m_setup.autoMode;
    if (!feature || !m_content) return;
    AutoModeCheckboxWithLabel& box = feature->checkbox();
    // The prices move only with what this round's box adds.
    box.toggleAutoMode(false);
    // Without an offer the stored choice is ignored and the box stays unticked.
    if (!offer) return feature->disable();
    box.setNormalPrice(offer->normalPrice);
    box.setSalePrice(offer->salePrice);
    box.toggleSale(offer->onSale);
    feature->enable();
    feature->setStarburst(feature->starburst()); // the marker follows the box
    box.toggleAutoMode(storedChecked);
    followAutoModeTooltip();
}

void BuyCardPanel::followAutoModeTooltip() {
    if (!m_setup.web || !m_setup.autoMode || !m_content) return;
    AutoModeCheckboxWithLabel& box = m_setup.autoMode->checkbox();
    const std::shared_ptr<rt::Sprite>& target = box.art();
    auto tip = m_content->getChildByNameAs<rt::DisplayObjectContainer>(AUTO_MODE_TOOLTIP);
    if (!target || !tip) return;
    // Asking for the current registration makes this call repeatable: the tooltip is registered or
    // removed only when that differs from the tick.
    const bool registered = fw::ToolTip::hasRegisteredTooltip(*target);
    if (box.isChecked() && registered) {
        fw::ToolTip::unRegister(*target);
        tip->setVisible(false);
    } else if (!box.isChecked() && !registered) {
        fw::ToolTip::registerToolTip(target, tip, {.textId = AUTO_MODE_TOOLTIP_TEXT});
    }
}

BuyCardPanel::~BuyCardPanel() {
    // The options die with this object, so the state must drop its pointer to them first. With
    // failed art there are no options and the view was never set.
    if (m_options) m_state.setOptionsView(nullptr);
    if (m_setup.autoMode)
        if (const auto& art = m_setup.autoMode->checkbox().art()) fw::ToolTip::unRegister(*art);
}

void BuyCardPanel::click(int n) {
    m_state.optionBuyClick(n);
    refresh();
    if (m_setup.changed) m_setup.changed();
}

void BuyCardPanel::refresh() {
    if (!m_strip) return;
    m_strip->setVisible(m_state.stripShown());
    // The strip stands where the options are: while it shows, they are out
    // of sight and take no press (its own button gives the cards back).
    if (m_options && m_state.stripShown() != m_optionsUnderStrip) {
        // The last visibility is remembered so that the options are touched only when the strip
        // appears or goes, not on every refresh.
        m_optionsUnderStrip = m_state.stripShown();
        m_options->showOptions(!m_optionsUnderStrip);
    }
    if (m_closeBtn) m_closeBtn->setVisible(m_state.refundButtonShown());
    // The strip shows the cards held; a frame per count.
    if (m_count && m_state.boughtCards() > 0) m_count->gotoAndStop(m_state.boughtCards());
}

namespace {

// Falls back to the id itself when there is no application context, no such string or a failing
// lookup, so a missing translation shows as its id.
std::string localized(const std::string& id) {
    if (id.empty() || !fw::AppContext::exists()) return id;
    try {
        if (auto text = fw::Locale::i()->getString(id)) return *text;
    } catch (const std::exception&) {
    }
    return id;
}

// A missing parent or field is skipped, and unchanged text is not set again, which spares work
// when the countdown is shown repeatedly.
void write(rt::DisplayObjectContainer* in, const char* name, const std::string& text) {
    if (!in) return;
    auto field = in->getChildByNameAs<rt::TextField>(name);
    if (field && field->text() != text) fw::GPUTools::setText(*field, text);
}

} // namespace

void BuyCardPanel::showStatus(const RoundCountdown& countdown) {
    if (!m_content) return;
    write(m_content.get(), "title_txt", localized(countdown.title()));
    // The second title line is the phone's, and only while there is one.
    if (auto second = m_content->getChildByName("title_txt2")) {
        write(m_content.get(), "title_txt2", localized(countdown.title2()));
        second->setVisible(!countdown.title2().empty());
    }
    write(m_content.get(), "rest_txt", countdown.restTxt());
    write(m_content.get(), "rest_number_txt", countdown.restNumberTxt());
    write(m_strip.get(), "time_txt", countdown.stripTime());
    write(m_strip.get(), "timeNumber_txt", countdown.stripNumber());
}

void BuyCardPanel::showTournamentRounds(std::optional<int> roundsRemaining) {
    if (!m_content) return;
    // The field is looked up once and kept, because after its removal below the panel can no
    // longer find it by name.
    if (!m_tournamentTxt) m_tournamentTxt = m_content->getChildByName("tournamentTxt");
    if (!m_tournamentTxt) return;
    // The line is taken off first in either case and added back only when a count is given; the
    // parent check skips this when it is already off.
    if (m_tournamentTxt->parent() == m_content.get()) m_content->removeChild(*m_tournamentTxt);
    if (!roundsRemaining) return;
    // The number follows the localized text directly, so any space between them has to come from
    // that text.
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(m_tournamentTxt))
        fw::GPUTools::setText(*field, localized("IDS_TAVI_WAIT_TOURNAMENT") + std::to_string(*roundsRemaining));
    m_content->addChild(m_tournamentTxt);
}

} // namespace bingo::round
