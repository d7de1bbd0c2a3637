/*
 * Stands in for device ads with a small labelled card at the top of the overlay container. A shown
 * placement emits the displayed event, stays for kShowMs or until another placement replaces it,
 * and then emits the dismissed event. m_showing, m_card and m_timer describe the one card on show
 * and are cleared together in dismiss().
 */
#include "app/DeviceAdsStandIn.h"

#include <algorithm>

#include "framework/screens/UIManager.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace bingo {

namespace {
constexpr double kCardWidth = 260;
constexpr double kCardHeight = 64;

// The field is 10 taller than its text size. The second line, size 16 at y 28, therefore ends at
// 54, inside the card's 64.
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

// Takes the card down without emitting the dismissed event, unlike dismiss().
DeviceAdsStandIn::~DeviceAdsStandIn() {
    if (m_timer) m_loop.cancelTimer(m_timer);
    if (m_card && m_card->parent()) m_card->parent()->removeChild(*m_card);
}

void DeviceAdsStandIn::contentRequest(const std::string& placement, bool showImmediately) {
    if (!showImmediately) {
        // A preload only records the name: no card appears and no event is emitted.
        m_preloaded = placement;
        return;
    }
    // One card at a time: a new placement takes the place of the one on show.
    if (!m_showing.empty()) dismiss();
    m_showing = placement;
    fw::UIManager* manager = fw::UIManager::i();
    m_card = rt::make<rt::Sprite>();
    m_card->setName(kPlaceholderName);
    m_card->setMouseEnabled(false);
    m_card->setMouseChildren(false);
    m_card->graphics().beginFill(0x1B1F3A, 0.85);
    m_card->graphics().drawRoundRect(0, 0, kCardWidth, kCardHeight, 16, 16);
    m_card->graphics().endFill();
    // The placement's name read as words ("pre_game": "pre game").
    std::string words = placement;
    std::replace(words.begin(), words.end(), '_', ' ');
    m_card->addChild(cardLine("Ad placement", 14, 6));
    m_card->addChild(cardLine(words, 16, 28));
    const rt::Stage* stage = manager->overlayContainer->stage();
    const double width = stage ? stage->stageWidth() : kCardWidth;
    // Centres the card: a 960 wide stage gives x 350. A stage narrower than the card, or no stage
    // at all, gives 0.
    m_card->setX(std::max(0.0, (width - kCardWidth) / 2));
    m_card->setY(8);
    manager->overlayContainer->addChild(m_card);
    emit(tracking::PlayHavenWrapper::EVENT_CONTENT_OVERLAY_DISPLAYED, {{"placementId", placement}});
    m_timer = m_loop.setTimeout(kShowMs, m_life.guard([this] {
        // This timer has already fired, so its id is cleared before dismiss() could try to cancel
        // it.
        m_timer = 0;
        dismiss();
    }));
}

void DeviceAdsStandIn::dismiss() {
    if (m_timer) m_loop.cancelTimer(m_timer);
    m_timer = 0;
    if (m_card && m_card->parent()) m_card->parent()->removeChild(*m_card);
    m_card.reset();
    // Emptied before the event goes out, so a handler that requests the next placement at once
    // finds no card on show.
    const std::string placement = std::exchange(m_showing, std::string());
    emit(tracking::PlayHavenWrapper::EVENT_CONTENT_OVERLAY_DISMISSED,
         {{"placementId", placement}, {"dismissalReason", "PHPublisherContentUnitTriggeredDismiss"}});
}

void DeviceAdsStandIn::emit(const std::string& event, const nlohmann::json& data) {
    const auto it = m_listeners.find(event);
    if (it == m_listeners.end() || !it->second) return;
    // A handler may take its own listener off.
    const auto handler = it->second;
    handler(data);
}

} // namespace bingo
