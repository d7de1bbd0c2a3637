/*
 * Drives one smiley cell on a timeline clip. The constructor takes or makes the clip and wires its
 * buy button, updateInfo then fills both from an item and the owned count, and a click runs the
 * purchase through the hooks. One refresh function is shared by all cells and runs after a
 * purchase that the buy hook accepted. The hooks are held by reference, so they must outlive the
 * cell. Once destroy() has run, a null m_clip marks the cell as finished.
 */
#include "profile/SmiliesEntry.h"

#include "economy/Smilies.h"
#include "framework/controls/DisplayUtil.h"
#include "framework/dev/Dev.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"

namespace profile {

namespace {

// Built on first use, so registering a refresh does not depend on static initialisation order; the
// reference lets the setter replace it.
std::function<void()>& currentProfile() {
    static std::function<void()> refresh;
    return refresh;
}

// Asked before each gotoAndStop here, since the clips differ in the labels they carry.
bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

} // namespace

void SmiliesEntry::setCurrentProfile(std::function<void()> refresh) { currentProfile() = std::move(refresh); }

SmiliesEntry::SmiliesEntry(const SmileyCellHooks& hooks, std::shared_ptr<rt::MovieClip> clip) : m_hooks(hooks) {
    if (clip) {
        m_clip = std::move(clip);
        m_followPointer = true;
        m_clip->addEventListener(rt::MouseEvent::ROLL_OVER, m_life, [this](rt::Event&) { pointer(true); });
        m_clip->addEventListener(rt::MouseEvent::ROLL_OUT, m_life, [this](rt::Event&) { pointer(false); });
    } else {
        // A throw and art of the wrong type end the same way: logged, with an empty clip in place,
        // so later lookups of button, holder and tick find nothing instead of meeting a null clip.
        try {
            m_clip = std::dynamic_pointer_cast<rt::MovieClip>(makeArt("smileyProfileb"));
            if (!m_clip) throw std::runtime_error("smileyProfileb is not a timeline clip");
        } catch (const std::exception& e) {
            fw::Dev::log(std::string("Error creating smileyProfile: ") + e.what());
            m_clip = std::make_shared<rt::MovieClip>();
        }
        m_profileCell = true;
    }
    if (auto button = m_clip->getChildByNameAs<rt::MovieClip>("buyBtn")) {
        fw::ButtonOptions options;
        options.text = localeText("IDS_TAVI_BUY");
        options.autoDestroy = false;
        m_buy = fw::create<fw::Button>(fw::PropertySet::withContent(button), options);
        m_buy->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { pressBuy(); });
    }
    m_clip->setMouseEnabled(true);
    if (hasLabel(*m_clip, "normal")) m_clip->gotoAndStop("normal");
}

SmiliesEntry::~SmiliesEntry() { destroy(); }

void SmiliesEntry::pointer(bool over) {
    // Profile cells never follow the pointer, and updateInfo ends it for good once the smiley is
    // owned, so rolling over cannot replace the owned frame.
    if (!m_followPointer || !m_clip) return;
    const std::string label = over ? "over" : (owned() && hasLabel(*m_clip, "owned") ? "owned" : "normal");
    if (hasLabel(*m_clip, label)) m_clip->gotoAndStop(label);
}

// Read from the holder's filters, not from the count; without a clip or holder the answer is
// false.
bool SmiliesEntry::greyed() const {
    auto holder = m_clip ? m_clip->getChildByName("imagenHolder") : nullptr;
    return holder && !holder->filters().empty();
}

void SmiliesEntry::updateInfo(const SmileyItem& item, bool) {
    if (!m_clip) return;
    // Stored before the empty-key return below, because pressBuy decides by m_item.key.
    m_item = item;
    m_count = m_hooks.count ? m_hooks.count(item.key) : 0;
    // The owned look may bring its own holder: look it up after the frame changed.
    if (owned() && hasLabel(*m_clip, "owned")) m_clip->gotoAndStop("owned");
    auto holder = m_clip->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder");
    if (owned()) {
        m_followPointer = false;
        if (holder) holder->setFilters({});
    } else if (holder) {
        holder->setFilters({fw::DisplayUtil::desaturateFilter()});
    }
    // No price becomes -1 and is not for sale, while a price of 0 is still offered to a player
    // without the smiley.
    const int price = item.price.value_or(-1);
    if (m_buy) {
        m_buy->setValue(price > 0 ? withThousands(price) : std::string("0"));
        const bool forSale = !owned() && item.price && price >= 0;
        m_buy->setEnabled(forSale);
        m_buy->content()->setVisible(forSale);
        if (m_hooks.web) {
            auto icon = m_buy->clip() ? m_buy->clip()->getChildByName("coinIcon") : nullptr;
            if (item.premium) {
                m_buy->setText("Buy " + eco::Smilies::dollarsOfCredits(price));
                m_buy->setValue(std::string("USD"));
            } else {
                m_buy->setText(std::string("Buy"));
                m_buy->setValue(item.price ? std::to_string(price) : std::string("0"));
            }
            if (icon) icon->setVisible(!item.premium);
        }
    }
    if (auto check = m_clip->getChildByNameAs<rt::MovieClip>("check")) {
        if (hasLabel(*check, "normal")) check->gotoAndStop("normal");
        check->setVisible(owned());
    }
    if (item.key.empty()) {
        m_clip->setVisible(false);
        return;
    }
    if (holder) {
        while (holder->numChildren() > 0) holder->removeChildAt(0);
        m_picture = m_hooks.picture ? m_hooks.picture(item.key) : nullptr;
        if (m_picture) {
            // Moves the picture back by half its size: 40 wide at x 0 goes to -20. The shift adds
            // to its present place, so the hook must hand out an unshifted picture each time.
            m_picture->setX(m_picture->x() - m_picture->width() / 2);
            m_picture->setY(m_picture->y() - m_picture->height() / 2);
            holder->addChild(m_picture);
        }
    }
    m_clip->setVisible(true);
}

void SmiliesEntry::pressBuy() {
    if (m_item.key.empty() || !m_hooks.buy) return;
    // The registered profile may rebuild its grid, and with it this cell.
    const std::function<void()> refresh = currentProfile();
    if (m_hooks.buy(m_item.key)) {
        // No member is touched after this call, and the local copy stays alive even if another
        // refresh gets registered meanwhile.
        if (refresh) refresh();
    } else if (m_hooks.noMoney) {
        m_hooks.noMoney();
    }
}

void SmiliesEntry::destroy() {
    // The destructor calls this again after an explicit destroy(); the second run stops here.
    if (!m_clip) return;
    m_life.reset();
    if (m_picture && m_picture->parent()) m_picture->parent()->removeChild(*m_picture);
    m_picture.reset();
    if (m_buy) m_buy->destroy();
    m_buy.reset();
    m_clip.reset();
}

} // namespace profile
