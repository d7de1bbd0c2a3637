/*
 * Pages through the smiley list with a fixed set of cells that init builds once and updateSmileys
 * refills. Turning a page and completing a purchase both end in updateSmileys, which also sets the
 * arrows. The cells reach the shop through m_cellHooks, filled in the constructor before any cell
 * exists. The close button removes the popup and then refreshes the lobby, while choosing a tab
 * only removes it.
 */
#include "store/SmileyShop.h"

#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Event.h"

namespace store {

// Integer division drops the remainder: 11 smileys give 0, although page 0 is still shown.
int smileyPageCount(std::size_t smileys) { return static_cast<int>(smileys / kSmileyPage); }

std::shared_ptr<SmileyShop> SmileyShop::show(SmileyShopHooks hooks) {
    const auto fail = hooks.assetFail;
    std::shared_ptr<SmileyShop> shop;
    try {
        shop = fw::create<SmileyShop>(fw::fromLibrary("store", "SmiliesShop", fw::UIManager::i()->popupContainer),
                                      std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no smiley shop: ") + e.what());
        if (fail) fail("Error loading Smilie Shop");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(shop);
    return shop;
}

SmileyShop::SmileyShop(fw::PropertySet props, SmileyShopHooks hooks)
    : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {
    m_cellHooks.web = m_hooks.web;
    m_cellHooks.count = m_hooks.count;
    m_cellHooks.noMoney = m_hooks.noMoney;
    m_cellHooks.picture = m_hooks.picture;
    // A cell does not redraw itself: the page is drawn again once the
    // smiley is the player's (a premium one after its order was confirmed).
    m_cellHooks.buy = [this](const std::string& key) {
        // The confirmation can arrive after the shop has closed, so the redraw is wrapped in the
        // popup's lifetime guard. Without a buy hook the cell gets false, the same answer as for a
        // refused purchase.
        return m_hooks.buy && m_hooks.buy(key, lifetime().guard([this] { updateSmileys(); }));
    };
}

void SmileyShop::init() {
    fw::BingoUIScreen::init();
    // Its art is drawn for one stage: on each its panel stands in the
    // middle and its shade covers the whole stage.
    fw::centreNamedPanelOnStage(content().get(), "dim");
    m_pageCount = smileyPageCount(m_hooks.smileys.size());
    m_right = addButton("rightBtn", [this](rt::Event&) { onClick("rightBtn"); });
    m_left = addButton("leftBtn", [this](rt::Event&) { onClick("leftBtn"); });
    addButton("closeBtn", [this](rt::Event&) { onClick("closeBtn"); });
    m_page = 0;
    // Clip names count from 1 and m_cells from 0. A missing clip is skipped, so without item_3 the
    // clip item_4 would sit at m_cells[2].
    for (int k = 1; k <= kSmileyPage; ++k) {
        auto clip = content()->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(k));
        if (clip) m_cells.push_back(std::make_unique<profile::SmiliesEntry>(m_cellHooks, clip));
        else fw::Dev::log("store: the smiley shop has no cell item_" + std::to_string(k));
    }
    // Comes after the arrows and cells are made, since it sets the state of both.
    updateSmileys();
    m_tabs = std::make_unique<StoreTabs>(content(), [this](const std::string&) {
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    }, "tabSmileys", m_hooks.tabs);
}

void SmileyShop::updateSmileys() {
    for (std::size_t k = 0; k < m_cells.size(); ++k) {
        // On page 1 the cell k = 3 shows smiley 1 * 12 + 3 = 15.
        const std::size_t index = static_cast<std::size_t>(m_page) * kSmileyPage + k;
        if (index < m_hooks.smileys.size()) {
            const eco::SmileyRecord& s = m_hooks.smileys[index];
            m_cells[k]->updateInfo({s.key, s.name, s.symbol, s.price, s.premium}, true);
        } else if (const auto& clip = m_cells[k]->content()) {
            // Cells past the end of the list are hidden, so a partial last page does not keep
            // smileys from the page before.
            clip->setVisible(false);
        }
    }
    // With 25 smileys the arrow is on at page 0 (25 > 12) and page 1 (25 > 24), and off at page 2
    // (25 > 36 fails).
    if (m_right)
        m_right->setEnabled(m_hooks.smileys.size() > static_cast<std::size_t>(kSmileyPage) * static_cast<std::size_t>(m_page + 1));
    if (m_left) m_left->setEnabled(m_page > 0);
}

int SmileyShop::shownCells() const {
    int n = 0;
    for (const auto& c : m_cells) n += c->content() && c->content()->visible() ? 1 : 0;
    return n;
}

void SmileyShop::onClick(const std::string& name) {
    // m_page may rise to m_pageCount itself, which is the index of the partial page: 2 for 25
    // smileys.
    if (name == "rightBtn" && m_page < m_pageCount) {
        ++m_page;
        updateSmileys();
    } else if (name == "leftBtn" && m_page > 0) {
        --m_page;
        updateSmileys();
    } else if (name == "closeBtn") {
        close();
    }
}

void SmileyShop::close() {
    // Copied first, as removing the popup may destroy it and its hooks.
    const auto refresh = m_hooks.lobbyRefresh;
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (refresh) refresh();
}

void SmileyShop::destroy() {
    const auto offer = m_hooks.showOfferButton;
    // The cells go first, while the hooks they refer to are still in place.
    m_cells.clear();
    m_hooks.smileys.clear();
    m_tabs.reset();
    m_left.reset();
    m_right.reset();
    fw::BingoUIScreen::destroy();
    // Runs last and on every way out, tab changes included, since it hangs on destroy and not on
    // close.
    if (offer) offer();
}

} // namespace store
