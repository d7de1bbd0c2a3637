// The managers the lobby chain starts once the session room exists, in
// their order; each one this build does not have says so in the log. Then
// the room list and the gift records are asked of the session room. And the
// build label of developer and QA builds.
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/profile/ShellCollections.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "framework/dev/BuildFlags.h"
#include "framework/dev/Dev.h"
#include "framework/screens/TabletArtScale.h"
#include "platform/Platform.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "service/Guest.h"
#include "service/Session.h"

#include <algorithm>
#include <cmath>

namespace bingo {

namespace {
constexpr double kBuildLabelHeight = 20;
} // namespace

void LobbyModule::startManagers() {
    if (m_store.offers) m_store.offers->startStarterPack();
    else fw::Dev::log("managers: no player object yet; no starter pack in this run");
    if (m_economy.economy) m_economy.economy->initLevels();
    if (m_summary) m_summary->collections().collections().checkLastRoomCompleted();
    // The week's pruning, the wheel's prizes and the slot machine's tables.
    if (m_bonus.bonus) m_bonus.bonus->init();
    // The inbox follows two seconds later (the chain's message step).
    if (m_social.social) m_social.social->checkRequests();
    else fw::Dev::log("managers: no player object yet; no requests to check");
    // The tournament's day and the mega card start with their owners, once
    // the save has loaded (createTournament, the summary).
    startNews();
    Platform::initImageCache();
    if (m_specialRooms.disco) m_specialRooms.disco->init();
    if (m_store.offers) m_store.offers->vips().init();
    // Which of the catalogue's rooms the service has switched on.
    if (m_economy.economy && m_startup.login->switches().roomsCheck && !svc::Guest::upSell()) m_economy.economy->requestRooms();
    if (Platform::isMobile())
        if (svc::Session* session = svc::Session::instance()) session->sendPushNotificationInfo();
}

void LobbyModule::showBuildLabel() {
    const auto& flags = fw::BuildFlags::current();
    Bingo* game = Main::game();
    if ((!flags.isDev && !flags.isQA) || !game) return;
    auto label = rt::make<rt::TextField>();
    label->setName("buildLabel");
    label->setSelectable(false);
    // In the stage's bottom-left corner, which no screen uses: at the top
    // left it lay over the newest called ball of every round. It takes no
    // clicks, so it never stands in a player's way either.
    label->setMouseEnabled(false);
    const double stageHeight = game->root()->stage() ? game->root()->stage()->stageHeight() : 0;
    const std::string version = Platform::isMobile() ? Platform::getVersionNumber() : m_startup.login->fbVersionRooms();
    label->setText(version + (flags.isDev ? " DEV" : "") + (flags.isQA ? " QA" : ""));
    // Light on its own dark band, which holds the whole text: the web lobby's
    // dark background swallowed the plain black letters.
    label->setTextColor(0xFFFFFF);
    label->setBackground(true);
    label->setBackgroundColor(0x1B1F3A);
    const double height = std::max(kBuildLabelHeight, std::ceil(label->textHeight() + 2 * rt::TextField::gutter()));
    label->setWidth(std::ceil(label->textWidth() + 2 * rt::TextField::gutter() + 4));
    label->setHeight(height);
    label->setX(0);
    label->setY(std::max(0.0, stageHeight - height));
    // On the retina tablet it takes the scale of the rest of the stage, and
    // the band above the phones' stage, which holds nothing at all (the one
    // below takes the closed team board's foot).
    if (const fw::TabletArtScale t = fw::tabletArtScale(); t.y > 1) {
        label->setScaleX(t.x);
        label->setScaleY(t.y);
        const double drawn = height * t.y;
        label->setY(t.yOffset >= drawn ? t.yOffset - drawn : std::max(0.0, stageHeight - drawn));
    }
    game->root()->addChild(label);
}

} // namespace bingo
