#include "app/campaigns/DeviceAdsStandIn.h"
#include "app/campaigns/AdCardText.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "framework/context/AppContext.h"
#include "framework/display/BingoTextField.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Label.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace bingo {

namespace {
constexpr double kCardWidth = 260;
constexpr double kCardHeight = 64;

constexpr double kCardGap = 6;
// The steps the search for a free place walks the stage in.
constexpr double kStepX = 20, kStepY = 8;

bool shownHere(const rt::DisplayObject& o) { return o.visible() && o.alpha() > 0.02; }

// A whole-stage shade or backdrop behind a popup or a screen: no place of its own.
bool wholeStage(const rt::Rect& r, const rt::Rect& area) {
    return r.width >= 0.9 * area.width && r.height >= 0.9 * area.height;
}

void addRect(const rt::DisplayObject& o, const rt::DisplayObject& space, const rt::Rect& area,
             std::vector<rt::Rect>& taken) {
    const rt::Rect r = o.getBounds(&space);
    if (r.isEmpty() || wholeStage(r, area) || !r.intersects(area)) return;
    taken.push_back(r);
}

// What a player clicks: a shown sprite that takes the pointer and answers
// it, or a text input.
bool isControl(const rt::DisplayObject& o) {
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o))
        return field->mouseEnabled() && field->type() == rt::TextFieldType::Input;
    const auto* sprite = dynamic_cast<const rt::Sprite*>(&o);
    if (!sprite || !sprite->mouseEnabled()) return false;
    return sprite->buttonMode() || sprite->hasEventListener(rt::MouseEvent::CLICK) ||
           sprite->hasEventListener(rt::MouseEvent::MOUSE_DOWN) || sprite->hasEventListener(rt::MouseEvent::MOUSE_UP);
}

// Words a player reads: a shown text field with more than blanks in it.
bool isReadText(const rt::DisplayObject& o) {
    const auto* field = dynamic_cast<const rt::TextField*>(&o);
    return field && field->text().find_first_not_of(" \t\r\n") != std::string::npos;
}

// On a device a text with a glow or a shadow shows as a picture drawn from
// it (a bitmap field): the field itself stays hidden while its picture, a
// plain sprite beside it, carries the words. That picture is the words' place.
const rt::DisplayObject* pictureOfWords(const rt::DisplayObject& o) {
    const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(&o);
    if (!bitmap || !bitmap->flattenedCopy()) return nullptr;
    return bitmap->flattenedCopy().get();
}

// A screen's framed panel is read as one whole, its frame and the picture
// inside it included: the lobby's door panel, whose frame holds the centre
// door, its room's name and its Play.
bool framedPanel(const rt::DisplayObject& o) { return o.name() == "playMc"; }

// The screen's controls, its words and its framed panels; its other
// pictures and backgrounds are free to cover. The layers in `apart` are
// looked at part by part instead.
void addControlsOf(const rt::DisplayObject& o, const rt::DisplayObject& space, const rt::Rect& area,
                   const std::set<const rt::DisplayObject*>& apart, std::vector<rt::Rect>& taken) {
    if (apart.count(&o)) return;
    if (framedPanel(o)) {
        if (shownHere(o)) addRect(o, space, area, taken);
        return;
    }
    if (const auto* picture = pictureOfWords(o)) {
        if (isReadText(o) && shownHere(*picture)) addRect(*picture, space, area, taken);
        return;
    }
    if (!shownHere(o)) return;
    if (isReadText(o)) return addRect(o, space, area, taken);
    // A whole-stage backdrop that takes the clicks around a screen (a tap
    // anywhere) is no place of its own: its controls lie inside it.
    if (isControl(o) && !wholeStage(o.getBounds(&space), area)) return addRect(o, space, area, taken);
    if (const auto* children = o.childList())
        for (const auto& child : *children) addControlsOf(*child, space, area, apart, taken);
}

// Everything shown of the bars and the popups, their shades excepted.
void addPartsOf(const rt::DisplayObject& o, const rt::DisplayObject& space, const rt::Rect& area,
                const std::set<const rt::DisplayObject*>& cards, std::vector<rt::Rect>& taken) {
    if (!shownHere(o) || cards.count(&o)) return;
    const auto* children = o.childList();
    if (!children || children->empty()) return addRect(o, space, area, taken);
    for (const auto& child : *children) addPartsOf(*child, space, area, cards, taken);
}

// How much larger than the phones' art the host draws it: the card is drawn
// at that size, so its words read as a popup's do.
double cardScale() { return fw::tabletArtScale().x; }

// The free place for a card nearest the top middle of the area, if any.
std::optional<rt::Rect> freePlace(const rt::Rect& area, const std::vector<rt::Rect>& taken) {
    const double s = cardScale(), width = kCardWidth * s, height = kCardHeight * s;
    const double middle = area.x + (area.width - width) / 2;
    const int across = static_cast<int>((area.width - width) / 2 / (kStepX * s));
    for (double y = area.y + kCardGap * s; y + height <= area.bottom(); y += kStepY * s)
        for (int i = 0; i <= 2 * across; ++i) {
            const double x = middle + (i % 2 ? -1 : 1) * ((i + 1) / 2) * kStepX * s;
            const rt::Rect card(x, y, width, height);
            const bool free = std::none_of(taken.begin(), taken.end(),
                                           [&](const rt::Rect& r) { return r.intersects(card); });
            if (free) return card;
        }
    return std::nullopt;
}
} // namespace

DeviceAdsStandIn::~DeviceAdsStandIn() {
    if (m_placing) m_loop.removePhaseHandler(m_placing);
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
    if (static_cast<int>(m_cards.size()) >= kCards) dismiss(m_cards.begin()->first);
    auto sprite = rt::make<rt::Sprite>();
    sprite->setName(kPlaceholderName);
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
    sprite->setScaleX(cardScale());
    sprite->setScaleY(cardScale());
    sprite->graphics().beginFill(0x1B1F3A, 0.85);
    sprite->graphics().drawRoundRect(0, 0, kCardWidth, kCardHeight, 16, 16);
    sprite->graphics().endFill();
    sprite->addChild(fw::centredLabel(14, kCardWidth, 14 + 10, 6, "Advertisement"));
    // The placement's name stays the line's name, for whoever looks the
    // card up; the player reads the moment it stands for.
    auto title = fw::centredLabel(16, kCardWidth, 16 + 10, 28, adCardTitle(placement));
    title->setName(placement);
    sprite->addChild(title);
    // Beneath every popup (one opened while the card shows comes over it),
    // over the cards already shown.
    const auto& layer = fw::UIManager::i()->popupContainer;
    int index = 0;
    for (const auto& [id, shown] : m_cards)
        if (shown.sprite->parent() == layer.get()) index = std::max(index, layer->getChildIndex(*shown.sprite) + 1);
    layer->addChildAt(sprite, index);
    const std::uint64_t id = ++m_shows;
    Card& card = m_cards[id];
    card.placement = placement;
    card.sprite = std::move(sprite);
    card.timer = m_loop.setTimeout(kShowMs, m_life.guard([this, id] {
        if (auto at = m_cards.find(id); at != m_cards.end()) at->second.timer = 0;
        dismiss(id);
    }));
    placeCards();
    if (!m_placing) m_placing = m_loop.addPhaseHandler(rt::Phase::Tweens, [this] { placeCards(); });
    emit(tracking::PlayHavenWrapper::EVENT_CONTENT_OVERLAY_DISPLAYED, {{"placementId", placement}});
}

void DeviceAdsStandIn::placeCards() {
    if (m_cards.empty() || !fw::AppContext::exists() || !fw::AppContext::current().hasUi()) return;
    fw::UIManager* manager = fw::UIManager::i();
    const auto& layer = manager->popupContainer;
    const rt::Stage& stage = fw::AppContext::current().stage();
    const rt::Point origin = layer->globalToLocal({0, 0});
    const rt::Point corner = layer->globalToLocal(
        {static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())});
    const rt::Rect area(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
    std::vector<rt::Rect> taken;
    std::set<const rt::DisplayObject*> cards;
    for (const auto& [id, card] : m_cards) cards.insert(card.sprite.get());
    // The controls wherever they stand on the stage, not only on the screen
    // layer (a room's cards take their daubs beside it); the bars and the
    // popups whole.
    const std::set<const rt::DisplayObject*> apart = {manager->middleContainer.get(), layer.get(),
                                                      manager->overlayContainer.get()};
    addControlsOf(stage, *layer, area, apart, taken);
    addPartsOf(*manager->middleContainer, *layer, area, cards, taken);
    addPartsOf(*layer, *layer, area, cards, taken);
    addPartsOf(*manager->overlayContainer, *layer, area, cards, taken);
    // Oldest first, each in the free place nearest the top middle.
    for (auto& [id, card] : m_cards) {
        const auto place = freePlace(area, taken);
        card.sprite->setVisible(place.has_value());
        if (!place) continue;
        card.sprite->setX(place->x);
        card.sprite->setY(place->y);
        taken.push_back(place->inflated(kCardGap * cardScale(), kCardGap * cardScale()));
    }
}

void DeviceAdsStandIn::dismiss(std::uint64_t id) {
    const auto at = m_cards.find(id);
    if (at == m_cards.end()) return;
    Card card = std::move(at->second);
    m_cards.erase(at);
    if (card.timer) m_loop.cancelTimer(card.timer);
    if (card.sprite->parent()) card.sprite->parent()->removeChild(*card.sprite);
    if (m_cards.empty() && m_placing) {
        m_loop.removePhaseHandler(m_placing);
        m_placing = 0;
    }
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
