#include "app/campaigns/DeviceAdsStandIn.h"

#include <algorithm>

#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace bingo {

namespace {
constexpr double kCardWidth = 260;
constexpr double kCardHeight = 64;

std::shared_ptr<rt::TextField> cardLine(const std::string& text, double size, double y) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = rt::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWidth(kCardWidth);
    field->setHeight(size + 10);
    field->setY(y);
    field->setText(text);
    return field;
}
} // namespace

DeviceAdsStandIn::~DeviceAdsStandIn() {
    for (auto& [id, card] : m_cards) {
        if (card.timer) m_loop.cancelTimer(card.timer);
        if (card.sprite->parent()) card.sprite->parent()->removeChild(*card.sprite);
    }
}

void DeviceAdsStandIn::contentRequest(const std::string& placement, bool showImmediately) {
    if (!showImmediately) {
        m_preloaded = placement;
        return;
    }
    // Before the screens exist there is no layer to show a card on: the
    // placement fails as it would with no ad to show, and the start goes on.
    if (!fw::AppContext::exists() || !fw::AppContext::current().hasUi()) {
        emit(tracking::PlayHavenWrapper::EVENT_CONTENT_OVERLAY_FAILED,
             {{"placementId", placement}, {"errorMessage", "no screen to show the placement on yet"}});
        return;
    }
    show(placement);
}

void DeviceAdsStandIn::show(const std::string& placement) {
    if (static_cast<int>(m_cards.size()) >= kRows) dismiss(m_cards.begin()->first);
    // The first row no card holds.
    int row = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [id, card] : m_cards)
            if (card.row == row) taken = true;
        if (taken) ++row;
    }
    fw::UIManager* manager = fw::UIManager::i();
    auto sprite = rt::make<rt::Sprite>();
    sprite->setName(kPlaceholderName);
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
    sprite->graphics().beginFill(0x1B1F3A, 0.85);
    sprite->graphics().drawRoundRect(0, 0, kCardWidth, kCardHeight, 16, 16);
    sprite->graphics().endFill();
    // The placement's name read as words ("pre_game": "pre game").
    std::string words = placement;
    std::replace(words.begin(), words.end(), '_', ' ');
    sprite->addChild(cardLine("Ad placement", 14, 6));
    sprite->addChild(cardLine(words, 16, 28));
    const rt::Stage* stage = manager->overlayContainer->stage();
    const double width = stage ? stage->stageWidth() : kCardWidth;
    sprite->setX(std::max(0.0, (width - kCardWidth) / 2));
    sprite->setY(8 + row * (kCardHeight + 6));
    manager->overlayContainer->addChild(sprite);
    const std::uint64_t id = ++m_shows;
    Card& card = m_cards[id];
    card.placement = placement;
    card.sprite = std::move(sprite);
    card.row = row;
    card.timer = m_loop.setTimeout(kShowMs, m_life.guard([this, id] {
        if (auto at = m_cards.find(id); at != m_cards.end()) at->second.timer = 0;
        dismiss(id);
    }));
    emit(tracking::PlayHavenWrapper::EVENT_CONTENT_OVERLAY_DISPLAYED, {{"placementId", placement}});
}

void DeviceAdsStandIn::dismiss(std::uint64_t id) {
    const auto at = m_cards.find(id);
    if (at == m_cards.end()) return;
    Card card = std::move(at->second);
    m_cards.erase(at);
    if (card.timer) m_loop.cancelTimer(card.timer);
    if (card.sprite->parent()) card.sprite->parent()->removeChild(*card.sprite);
    emit(tracking::PlayHavenWrapper::EVENT_CONTENT_OVERLAY_DISMISSED,
         {{"placementId", card.placement}, {"dismissalReason", "PHPublisherContentUnitTriggeredDismiss"}});
}

void DeviceAdsStandIn::emit(const std::string& event, const nlohmann::json& data) {
    const auto it = m_listeners.find(event);
    if (it == m_listeners.end() || !it->second) return;
    // A handler may take its own listener off.
    const auto handler = it->second;
    handler(data);
}

} // namespace bingo
