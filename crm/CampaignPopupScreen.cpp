#include "crm/CampaignPopupScreen.h"

#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Shape.h"

namespace crm {

std::shared_ptr<CampaignPopupScreen> CampaignPopupScreen::open(std::shared_ptr<Popup> popup, double stageWidth,
                                                               double stageHeight,
                                                               std::function<void(const std::string&)> onButton) {
    // The popup is phone art: it is laid out on the phones' stage, which the
    // screen then fits to the host as every other popup (twice as large on
    // the retina tablet, in the middle of the wide phone), its shade
    // stretched over the whole stage.
    if (const fw::TabletArtScale t = fw::tabletArtScale(); t.x != 1) {
        stageWidth /= t.x;
        stageHeight = (stageHeight - 2 * t.yOffset) / t.y;
    }
    stageWidth -= 2 * fw::widePhoneOffset();
    auto layer = rt::make<rt::Sprite>();
    auto dim = rt::make<rt::Shape>();
    dim->graphics().beginFill(0x000000, 0.5);
    dim->graphics().drawRect(0, 0, stageWidth, stageHeight);
    dim->graphics().endFill();
    layer->addChild(dim);
    // Centred by its first child: the background, or the first part.
    double width = 0, height = 0;
    if (popup->numChildren() > 0) {
        width = popup->getChildAt(0)->width();
        height = popup->getChildAt(0)->height();
    }
    popup->setX((stageWidth - width) / 2);
    popup->setY((stageHeight - height) / 2);
    layer->addChild(popup);
    fw::PropertySet props = fw::PropertySet::withContent(layer);
    props.parent = fw::UIManager::i()->popupContainer;
    auto screen = fw::create<CampaignPopupScreen>(std::move(props), std::move(popup), std::move(onButton));
    fw::UIManager::i()->addPopUpScreen(screen);
    return screen;
}

void CampaignPopupScreen::init() {
    fw::BaseUIScreen::init();
    m_popup->addEventListener(ButtonEvent::CLICK, lifetime(), [this](rt::Event& e) {
        const std::string id = static_cast<ButtonEvent&>(e).id();
        if (m_onButton) m_onButton(id);
    });
}

bool CampaignPopupScreen::clickButton(const std::string& id) {
    if (!m_popup) return false;
    for (const auto& part : m_popup->parts())
        if (auto button = std::dynamic_pointer_cast<Button>(part); button && button->id() == id) {
            rt::MouseEvent click(rt::MouseEvent::CLICK);
            button->dispatchEvent(click);
            return true;
        }
    return false;
}

void CampaignPopupScreen::close() {
    if (m_closed) return;
    m_closed = true;
    auto self = std::static_pointer_cast<CampaignPopupScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
}

void CampaignPopupScreen::destroy() {
    m_closed = true;
    // Off the screen first, so that a countdown writes its stop time into
    // the campaign before the popup lets go of it.
    if (m_popup) {
        crm::detach(*m_popup);
        m_popup->dispose();
    }
    fw::BaseUIScreen::destroy();
}

} // namespace crm
