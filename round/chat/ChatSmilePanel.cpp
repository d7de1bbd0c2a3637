/*
 * Shows the smileys in a scrolling grid of three columns, puts an owned one into the chat input on
 * a click and offers the others for sale through a tooltip. addSmilies builds the grid from the
 * source's list and counts, and runs again whenever ownership or the visible height may have
 * changed. Pointer events carry a grid index to hover and click, which act by the look of the
 * smiley's mode. A click on the stage outside the grid closes the panel.
 */
#include "round/chat/ChatSmilePanel.h"

#include <algorithm>

#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

ChatSmile::ChatSmile(SmileyEntry entry, std::string mode, const SmileyPicture& picture)
    : m_entry(std::move(entry)), m_mode(std::move(mode)), m_look(smileLook(m_mode)) {
    m_content = picture ? picture(m_entry.key) : nullptr;
    m_hasPicture = m_content != nullptr;
    // An empty sprite stands in for a missing picture, so content() can still be placed and
    // removed; m_hasPicture tells the panel to attach no mouse listeners to it.
    if (!m_content) {
        m_content = std::make_shared<rt::Sprite>();
        return;
    }
    m_content->setScaleX(m_look.scale);
    m_content->setScaleY(m_look.scale);
    m_content->setAlpha(m_look.alpha);
    // The picture takes the mouse as a whole; its children take none.
    m_content->setMouseChildren(false);
    if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(m_content)) sprite->setButtonMode(m_look.handCursor);
}

void ChatSmile::destroy() {
    if (auto parent = m_content->parent()) parent->removeChild(*m_content);
    // A fresh sprite replaces the picture, so content() stays non-null after the smiley is taken
    // down.
    m_content = std::make_shared<rt::Sprite>();
    m_hasPicture = false;
}

SmiliesToolTip::SmiliesToolTip(std::shared_ptr<rt::DisplayObjectContainer> clip, bool standaloneWeb)
    : m_content(clip ? std::move(clip) : std::make_shared<rt::Sprite>()), m_standaloneWeb(standaloneWeb) {
    m_button = m_content->getChildByName("buyBtn");
    if (auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_button))
        m_mark = button->getChildByName("fbMc");
    m_content->setVisible(false);
}

// Caption and price are kept in members as well, so they are set even when the clip has no button
// or text fields.
void SmiliesToolTip::setItem(const SmileyEntry& entry) {
    m_item = entry;
    m_premiumMark = entry.premium;
    if (m_mark) m_mark->setVisible(entry.premium);
    m_caption = "Buy";
    m_value = smileyPriceText(entry, m_standaloneWeb);
    if (auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_button)) {
        if (auto label = button->getChildByNameAs<rt::TextField>("label")) label->setText(m_caption);
        if (auto value = button->getChildByNameAs<rt::TextField>("value")) value->setText(m_value);
    }
}

void SmiliesToolTip::destroy() {
    if (auto parent = m_content->parent()) parent->removeChild(*m_content);
}

ChatSmilePanel::ChatSmilePanel(Hooks hooks)
    : m_hooks(std::move(hooks)), m_content(std::make_shared<rt::Sprite>()), m_holder(std::make_shared<rt::Sprite>()),
      m_toolTip(m_hooks.tooltipClip, m_hooks.standaloneWeb) {
    m_content->addChild(m_holder);
    // Added after the holder, so the tooltip is drawn over the smileys.
    m_content->addChild(m_toolTip.content());
    if (const auto& button = m_toolTip.button())
        button->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { buyFromToolTip(); });
    // The outside-click watch starts once the panel is on the stage and lasts
    // as long as the panel.
    m_content->addEventListener(rt::Event::ADDED_TO_STAGE, m_life, [this](rt::Event&) { watchStage(); });
    addSmilies();
}

void ChatSmilePanel::attachArt(std::shared_ptr<rt::DisplayObject> mask, std::shared_ptr<rt::DisplayObject> bar) {
    if (mask) {
        mask->setVisible(false);
        // The mask's height becomes the visible height, and it must be read before the mask is
        // moved into the holder.
        m_hooks.visibleHeight = mask->height();
        m_holder->setMask(std::move(mask));
    }
    m_bar = std::move(bar);
    if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_bar)) {
        m_thumb = box->getChildByNameAs<rt::Sprite>("ruler_mc");
        if (auto track = box->getChildByName("background_mc")) m_trackHeight = track->height();
    }
    if (m_thumb) {
        m_thumbTop = m_thumb->y();
        m_thumbHeight = m_thumb->height();
        m_thumb->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this](rt::Event&) { pressThumb(); });
    }
    // The grid was already built in the constructor; building it again decides the scroll bar with
    // the new visible height and applies that to the bar just attached.
    addSmilies();
}

// Rows of three, rounded up: 7 smileys make (7 + 2) / 3 = 3 rows, none make 0.
double ChatSmilePanel::holderHeight() const {
    return static_cast<double>((m_smilies.size() + 2) / 3) * kCellHeight;
}

double ChatSmilePanel::thumbRange() const { return std::max(0.0, m_trackHeight - m_thumbHeight); }

// As in the chat list: the grid follows each move of the thumb.
void ChatSmilePanel::pressThumb() {
    hideSmilieToolTip();
    m_drag.press(m_thumb, m_thumbTop, thumbRange(), [this](double y) { dragThumbTo(y); });
}

void ChatSmilePanel::dragThumbTo(double y) {
    const double range = thumbRange();
    m_thumbY = std::clamp(y, 0.0, range);
    // Without any range the grid stays at its first row. With a visible height of 100 and a grid
    // of 180, a thumb halfway down gives (100 - 180) * 0.5 = -40.
    const double proportion = range > 0 ? m_thumbY / range : 0.0;
    m_holder->setY((m_hooks.visibleHeight - holderHeight()) * proportion);
    if (m_thumb) m_thumb->setY(m_thumbTop + m_thumbY);
}

void ChatSmilePanel::watchStage() {
    rt::Stage* stage = m_content->stage();
    // The panel can be added to the stage more than once; the flag keeps it to one click listener.
    if (m_watchingStage || !stage) return;
    m_watchingStage = true;
    stage->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event& e) {
        auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
        if (!mouse) return;
        // A press on the smiley button (or on a part of it) is its own toggle.
        std::string name;
        // The click's target may be a child deep inside the button, so the search climbs through
        // the parents.
        for (auto* o = dynamic_cast<rt::DisplayObject*>(e.target()); o; o = o->parent())
            if (o->name() == "smileBtn") {
                name = o->name();
                break;
            }
        const rt::Point corner = m_holder->localToGlobal({0, 0});
        stageClicked(mouse->stageX - corner.x, mouse->stageY - corner.y, name);
    });
}

ChatSmilePanel::~ChatSmilePanel() {
    // The drag's callback captures this, so the drag is let go before the grid is taken down.
    m_drag.release();
    for (auto& smile : m_grid) smile->destroy();
}

// Replaces the whole grid. Entry n of m_smilies, cell n and m_grid[n] belong together, which is
// why the listeners can carry just the index; a smiley without a picture still takes its place so
// that the later indices hold.
void ChatSmilePanel::addSmilies() {
    for (auto& smile : m_grid) smile->destroy();
    m_grid.clear();
    SmileySource* source = m_hooks.source;
    auto all = source ? source->allSmilies() : std::vector<SmileyEntry>{};
    m_smilies = smileyGridOrder(all, [source](const std::string& key) { return source ? source->count(key) : 0; });
    for (std::size_t n = 0; n < m_smilies.size(); ++n) {
        // Owned smileys get the panel mode, the others the tooltip mode; hover and click later act
        // on the look that follows from it.
        const bool owned = source && source->count(m_smilies[n].key) != 0;
        auto smile = std::make_shared<ChatSmile>(m_smilies[n], owned ? ChatSmileMode::PANEL : ChatSmileMode::TOOLTIP_PANEL,
                                                 m_hooks.picture);
        const SmileyCell cell = smileyCell(static_cast<int>(n));
        smile->content()->setX(cell.x);
        smile->content()->setY(cell.y);
        if (smile->hasPicture()) {
            smile->content()->addEventListener(rt::MouseEvent::CLICK, m_life, [this, n](rt::Event&) { click(n); });
            smile->content()->addEventListener(rt::MouseEvent::ROLL_OVER, m_life, [this, n](rt::Event&) { hover(n); });
        }
        m_holder->addChild(smile->content());
        m_grid.push_back(std::move(smile));
    }
    m_scrollBarVisible = holderHeight() > m_hooks.visibleHeight;
    if (m_bar) m_bar->setVisible(m_scrollBarVisible);
}

void ChatSmilePanel::showSmileBuy() {
    addSmilies();
    hideSmilieToolTip();
}

void ChatSmilePanel::showSmilieToolTip(int x, int y, const SmileyEntry& entry) {
    m_toolTip.content()->setX(x - 5);
    m_toolTip.content()->setY(y - 15);
    m_toolTip.setItem(entry);
    // A smiley that is already owned gets no tooltip; without a source nothing counts as owned.
    // buyFromToolTip relies on this flag and does nothing while it is false.
    m_toolTipShown = !m_hooks.source || m_hooks.source->count(entry.key) == 0;
    m_toolTip.content()->setVisible(m_toolTipShown);
}

void ChatSmilePanel::hideSmilieToolTip() {
    m_toolTipShown = false;
    m_toolTip.content()->setVisible(false);
}

// Returns the grid to its first row and the thumb to the top of its track.
void ChatSmilePanel::scrollDown() {
    m_holder->setY(0);
    m_thumbY = 0;
    if (m_thumb) m_thumb->setY(m_thumbTop);
}

void ChatSmilePanel::reset() {
    scrollDown();
    hideSmilieToolTip();
    m_visible = false;
}

void ChatSmilePanel::hover(std::size_t index) {
    if (index >= m_grid.size()) return;
    const auto& smile = *m_grid[index];
    if (smile.look().hoverShowsTooltip) {
        const SmileyCell cell = smileyCell(static_cast<int>(index));
        // The tooltip is a child of the panel and not of the scrolled holder, so the holder's
        // offset is added: a cell at y 60 in a grid scrolled to -40 is seen at 20.
        showSmilieToolTip(static_cast<int>(cell.x), static_cast<int>(cell.y + m_holder->y()), smile.entry());
    } else if (smile.look().hoverHidesTooltip) {
        hideSmilieToolTip();
    }
}

void ChatSmilePanel::click(std::size_t index) {
    if (index >= m_grid.size()) return;
    const auto& smile = *m_grid[index];
    // A smiley not owned is sold by its tooltip: a click shows it as the
    // pointer's coming does (a pointer resting on a cell the grid just
    // rebuilt under it has not come).
    if (smile.look().hoverShowsTooltip) return hover(index);
    // A smiley without a symbol has no written form in a message, so it cannot go into the input.
    if (!smile.look().clickIntoInput || smile.entry().symbol.empty()) return;
    if (m_hooks.putIntoInput) m_hooks.putIntoInput(smile.entry());
    m_visible = false;
}

void ChatSmilePanel::buyFromToolTip() {
    SmileySource* source = m_hooks.source;
    if (!source || !m_toolTipShown) return;
    // Copied, because the tooltip may show another smiley by the time the purchase is reported.
    const SmileyEntry entry = m_toolTip.item();
    // The grid is rebuilt first so that the bought smiley appears as owned; for a premium one the
    // source's add must therefore come before this runs.
    auto done = [this, source] {
        addSmilies();
        source->playSound("buy");
        hideSmilieToolTip();
    };
    // The callback captures this and may come later, so it is bound to the panel's lifetime. It
    // ignores non-premium smileys, which are finished below, so done does not run twice for one
    // purchase.
    auto onBought = m_life.guard([entry, source, done](const std::string& key) {
        // A coin purchase is already booked; a finished real-money one names its smiley.
        if (!entry.premium) return;
        if (key.empty()) return;
        source->add(key);
        done();
    });
    // A refused purchase opens the no-money window and leaves the grid and tooltip as they are.
    if (!source->buy(entry.key, onBought)) {
        source->openNoMoney("IDS_TAVI_PROFILE_SMILYES");
        return;
    }
    if (!entry.premium) done();
}

void ChatSmilePanel::stageClicked(double x, double y, const std::string& objectName) {
    const double width = widthMask(), height = m_hooks.visibleHeight;
    // The edges count as inside.
    const bool inside = x >= 0 && y >= 0 && x <= width && y <= height;
    // Closing the panel here on a press of the smiley button would let the button's own toggle
    // open it again.
    if (inside || objectName == "smileBtn") return;
    hideSmilieToolTip();
    // The old state is kept so that the hook runs only when a visible panel closes, and after
    // m_visible is already false.
    const bool wasVisible = m_visible;
    m_visible = false;
    if (wasVisible && m_hooks.hidden) m_hooks.hidden();
}

} // namespace bingo::round
