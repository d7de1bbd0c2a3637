#include "lobby/AutoModeScreen.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace lobby {

namespace {

// A popup of the lobby stands on the popup layer, over the lobby, its top
// bar and its team board.
fw::PropertySet onPopupLayer(std::shared_ptr<rt::Sprite> content) {
    fw::PropertySet props = fw::PropertySet::withContent(std::move(content));
    props.parent = fw::UIManager::i()->popupContainer;
    return props;
}

} // namespace

std::shared_ptr<AutoModeScreen> AutoModeScreen::show(const std::string& panels, std::function<void()> closed) {
    auto popup = std::make_unique<bingo::round::AutoModePopup>(panels);
    if (!popup->content()) {
        fw::Dev::log("Error loading AutoModePopup: " + popup->error());
        if (auto notice = AssetFail::make("Error loading AutoModePopup", kNoticeMs))
            fw::UIManager::i()->addPopUpScreen(notice);
        return nullptr;
    }
    // The panels fill the frame from its top: the frame's title goes in front
    // of them, or the player never reads it.
    if (auto title = popup->content()->getChildByName("title_txt")) {
        popup->content()->setChildIndex(*title, popup->content()->numChildren() - 1);
        if (auto* field = dynamic_cast<rt::InteractiveObject*>(title.get())) field->setMouseEnabled(false);
    }
    auto screen = fw::create<AutoModeScreen>(std::move(popup), std::move(closed));
    fw::UIManager::i()->addPopUpScreen(screen);
    // The frame is drawn at its own size: centred on the stage.
    if (const auto& content = screen->content(); content && content->stage()) {
        const rt::Stage& stage = *content->stage();
        content->setX(std::max(0.0, (stage.stageWidth() - content->width()) / 2));
        content->setY(std::max(0.0, (stage.stageHeight() - content->height()) / 2));
        // The frame has no shade of its own: one over the whole stage, behind
        // the frame, dims the lobby and takes the clicks that miss the frame.
        if (auto frame = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(content)) {
            auto shade = rt::make<rt::Sprite>();
            shade->setName("stageShade");
            shade->graphics().beginFill(0x000000, 0.55);
            shade->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
            shade->graphics().endFill();
            shade->setX(-content->x());
            shade->setY(-content->y());
            frame->addChildAt(shade, 0);
        }
    }
    return screen;
}

AutoModeScreen::AutoModeScreen(std::unique_ptr<bingo::round::AutoModePopup> popup, std::function<void()> closed)
    : fw::BingoUIScreen(onPopupLayer(popup->content())), m_popup(std::move(popup)),
      m_closed(std::move(closed)) {
    m_popup->closed = [this] { onClosed(); };
}

void AutoModeScreen::onClosed() {
    // The screen may go with the popup list's reference: keep it to the end.
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
    if (auto done = std::move(m_closed)) done();
}

} // namespace lobby
