// The lobby's entry popups as the lobby's module makes them: the other
// features' hooks from their typed neighbours (app/lobby/EntryChainNeighbours.h),
// and the lobby's own: the screen manager's popup list, the refund notice,
// the auto mode's explanation, the notification gifts' popup, the rescue
// story, the news and the operators' announcement, and the gifts that
// arrive while the lobby waits. A popup left unset is a wiring fault: the
// chain reports the empty hook and goes on.
#include <memory>
#include <string>

#include "app/WiredNeighbours.h"
#include "app/bonus/BonusModule.h"
#include "app/bonus/ShellBonus.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/EntryWindowWait.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "bonus/DailyBonus.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/AutoModeScreen.h"
#include "lobby/DailyEventPopUp.h"
#include "lobby/MainMenu.h"
#include "lobby/NotificationGiftPopup.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

EntryWindowWait LobbyModule::entryWindowWait(rt::Tweener& tweener, std::function<bool()> staysOnShow) {
    return EntryWindowWait{tweener, m_lifetime, [this] { return m_bonus.bonus && m_bonus.bonus->daily().firstTimeSpin(); },
                           std::move(staysOnShow), entryPopupsComing};
}

void LobbyModule::createEntryChain(rt::Tweener& tweener) {
    if (entryChain) return;
    lobby::EntryChainHooks h;
    h.mobile = Platform::isMobile();
    h.amazon = h.mobile && Platform::isAmazon();
    m_entryNeighbours = fillEntryChainFeatures(h, entryChainNeighbours());
    h.popupListIdle = [] {
        const auto& list = fw::UIManager::i()->popupScreens();
        return list && list->empty();
    };
    h.noPopupOpen = [] { return !fw::UIManager::i()->hasPopupScreen(); };
    h.nowMs = [] { return fw::TimeStamp::utcTime() * 1000; };
    // The notice runs its close action before it leaves the popup list.
    h.showRefundNotice = [](const std::string& text, std::function<void()> closed) {
        auto notice = lobby::ServerRestart::make(text, std::move(closed));
        if (!notice) return fw::Dev::log("entry chain: the refund notice has no art");
        fw::UIManager::i()->addPopUpScreen(notice);
        notice->closePopUpInMilliseconds(lobby::EntryChain::kRefundCloseMs);
    };
    // Closing the explanation goes on with the pass and shows the team board
    // again where it rests: the board does not slide open by itself.
    // It waits while another window is on show, or while the first free
    // spin the tutorial's end gave is still to open (EntryWindowWait.h).
    const EntryWindowWait wait = entryWindowWait(tweener, [n = m_entryNeighbours] {
        return n->lobby && n->lobby->lobbyStaysOnShow();
    });
    h.openAutoMode = [this, wait](const std::string& panels) {
        openWhenAlone(wait, [this, panels] {
            lobby::AutoModeScreen::show(panels, [this, alive = m_lifetime.token()] {
                if (!rt::alive(alive)) return;
                if (entryChain) entryChain->doAnimations();
                if (social::TeamBoard* board = lobbyTeamBoard(); board && board->content())
                    board->content()->setVisible(true);
            });
        });
    };
    h.openGiftPopup = [this](const nlohmann::json& gift) {
        return lobby::NotificationGiftPopup::show(gift.get<lobby::NotificationGiftPopup::GiftRecord>(), giftServices()) !=
               nullptr;
    };
    h.openStory = [this, wait](std::int32_t roomId, int startPage, bool pageButtons) {
        openStory(roomId, startPage, pageButtons, &wait);
    };
    fillNewsHooks(h, tweener, newsSteps());
    entryChain = std::make_unique<lobby::EntryChain>(tweener, std::move(h));
    listenForGifts();
    fillMenuNeighbours();
}

void LobbyModule::continueLobbyPopups() {
    if (entryChain && m_entryNeighbours && lobbyOnShow() && inLobby())
        entryChain->doAnimations();
}

// A gift that arrives while the lobby waits for one opens at once. The
// hooks outlive this module in the platform's run-wide state: they answer
// only while it lives.
void LobbyModule::listenForGifts() {
    if (!m_entryNeighbours->platform) return;
    const auto inLobby = [this] { return this->inLobby(); };
    m_entryNeighbours->platform->listenForGifts(
        [this, inLobby, alive = m_lifetime.token()] {
            return rt::alive(alive) && entryChain && inLobby() && lobbyOnShow() && !entryChain->popupsShowed();
        },
        [inLobby, alive = m_lifetime.token()] { return rt::alive(alive) && inLobby() && lobbyOnShow(); },
        m_lifetime.guard([this] {
            if (entryChain) entryChain->showNotificationGiftPopup();
        }));
}

// What the lobby screen asks of its entry popups: the daily event's popup,
// the next pass, and whether the passes have shown or ended the list.
void LobbyModule::fillMenuNeighbours() {
    auto& neighbours = lobby::MainMenu::setup().neighbours;
    neighbours.showDailyEvent = [this, alive = m_lifetime.token()] {
        if (!rt::alive(alive)) return;
        lobby::DailyEventServices d;
        d.gameData = [n = m_entryNeighbours](const std::string& element, const std::string& attribute) {
            return n->startup ? n->startup->gameData(element, attribute) : std::string();
        };
        d.loadPicture = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                               std::function<void(const std::string&)> failed) {
            const std::string url = m_entryNeighbours && m_entryNeighbours->startup ? m_entryNeighbours->startup->fileUrl(path) : path;
            auto picture = std::make_shared<fw::LoadingImage>(url, holder, 0, 0, false);
            picture->addEventListener(fw::LoadingImage::FAILED, m_lifetime, [failed](rt::Event&) {
                failed("the picture did not load");
            });
            dailyEventPicture = picture;
        };
        d.lobbyContinue = [this] { continueLobbyPopups(); };
        lobby::DailyEventPopUp::show(std::move(d));
    };
    neighbours.doAnimations = [this, alive = m_lifetime.token()] {
        if (rt::alive(alive) && entryChain) entryChain->doAnimations();
    };
    neighbours.popupsShowed = [this, alive = m_lifetime.token()] {
        return rt::alive(alive) && entryChain && entryChain->popupsShowed();
    };
    neighbours.entryListEnded = [this, alive = m_lifetime.token()] {
        return rt::alive(alive) && entryChain && entryChain->listEnded() && !entryPopupsComing.any();
    };
}

} // namespace bingo
