#include "store/SmileyShop.h"

#include "framework/assets/Assets.h"
#include "framework/controls/DisplayUtil.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Event.h"
#include "store/BundleRules.h"

namespace store {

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

void SmileyShop::init() {
    fw::BingoUIScreen::init();
    m_pageCount = smileyPageCount(m_hooks.smileys.size());
    m_right = addButton("rightBtn", [this](rt::Event&) { onClick("rightBtn"); });
    m_left = addButton("leftBtn", [this](rt::Event&) { onClick("leftBtn"); });
    addButton("closeBtn", [this](rt::Event&) { onClick("closeBtn"); });
    m_page = 0;
    for (int k = 1; k <= kSmileyPage; ++k) {
        auto clip = content()->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(k));
        if (!clip) continue;
        Cell cell{clip, nullptr, ""};
        if (auto button = clip->getChildByNameAs<rt::MovieClip>("buyBtn")) {
            const std::size_t index = m_cells.size();
            cell.buy = addButtonInstance(button, [this, index](rt::Event&) {
                const std::string key = m_cells[index].key;
                if (key.empty() || !m_hooks.buy) return;
                const bool started = m_hooks.buy(key, lifetime().guard([this] { updateSmileys(); }));
                if (!started && m_hooks.noMoney) m_hooks.noMoney();
            });
        }
        m_cells.push_back(std::move(cell));
    }
    updateSmileys();
    m_tabs = std::make_unique<StoreTabs>(content(), [this](const std::string&) {
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    }, "tabSmileys", m_hooks.tabs);
}

void SmileyShop::showCell(Cell& cell, const eco::SmileyRecord& smiley) {
    cell.key = smiley.key;
    const bool owned = m_hooks.owned && m_hooks.owned(smiley.key);
    try {
        cell.clip->gotoAndStop(owned ? "owned" : "normal");
    } catch (const std::exception&) {
        cell.clip->gotoAndStop(1);
    }
    if (auto holder = cell.clip->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder")) {
        while (holder->numChildren() > 0) holder->removeChildAt(0);
        const fw::LibraryClass picture = fw::Assets::getLibraryClass("store", smiley.symbol);
        if (auto made = picture ? picture.create() : nullptr) {
            if (!owned) made->setFilters({fw::DisplayUtil::desaturateFilter()});
            holder->addChild(made);
        }
    }
    if (cell.buy) {
        const auto text = [this](const std::string& id) { return m_hooks.text ? m_hooks.text(id) : id; };
        if (smiley.premium && m_hooks.web) {
            // Priced in credits of 10 cents, shown in dollars.
            cell.buy->setText(text("IDS_TAVI_BUY") + " " + shortestDecimal(smiley.price / 10.0));
            cell.buy->setValue(std::string("USD"));
            if (auto icon = cell.buy->clip() ? cell.buy->clip()->getChildByName("coin") : nullptr) icon->setVisible(false);
        } else {
            cell.buy->setText(text("IDS_TAVI_BUY"));
            cell.buy->setValue(groupedNumber(smiley.price));
        }
        cell.buy->setEnabled(!owned);
        cell.buy->content()->setVisible(!owned);
    }
    cell.clip->setVisible(true);
}

void SmileyShop::updateSmileys() {
    for (std::size_t k = 0; k < m_cells.size(); ++k) {
        const std::size_t index = static_cast<std::size_t>(m_page) * kSmileyPage + k;
        if (index < m_hooks.smileys.size()) {
            showCell(m_cells[k], m_hooks.smileys[index]);
        } else {
            m_cells[k].key.clear();
            m_cells[k].clip->setVisible(false);
        }
    }
    if (m_right)
        m_right->setEnabled(m_hooks.smileys.size() > static_cast<std::size_t>(kSmileyPage) * static_cast<std::size_t>(m_page + 1));
    if (m_left) m_left->setEnabled(m_page > 0);
}

int SmileyShop::shownCells() const {
    int n = 0;
    for (const Cell& c : m_cells) n += c.clip->visible() ? 1 : 0;
    return n;
}

void SmileyShop::onClick(const std::string& name) {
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
    const auto refresh = m_hooks.lobbyRefresh;
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (refresh) refresh();
}

void SmileyShop::destroy() {
    m_cells.clear();
    m_hooks.smileys.clear();
    m_tabs.reset();
    m_left.reset();
    m_right.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace store
