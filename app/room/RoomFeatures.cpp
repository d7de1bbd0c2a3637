// The room's features that live on the player's economy and settings: the
// power-up panel's stock, coins and pack purchase, the extra-balls offer,
// auto mode with its stored choice and its power-upper, the player's level,
// the room's art id and the device's Back key.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/GameData.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomLinkFiring.h"
#include "app/economy/ShellEconomy.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "rooms/megacard/MegaCardNew.h"
#include "round/controls/AutoModeFeature.h"
#include "runtime/data/XmlNode.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "service/SavePlayerIO.h"
#include "tracking/InertTrackers.h"

namespace bingo {

namespace {

// The first pack of the game data's "powerUpPackages"; none without one or
// with a price or amount that is not a positive number.
round::PowerUpPackage firstPowerUpPackage() {
    const GameData* data = GameData::i();
    if (!data || !data->data()) return {};
    const rt::XmlNode pack = data->data()->root().child("powerUpPackages").child("powerUpPackage");
    if (!pack) return {};
    round::PowerUpPackage p;
    p.priceText = pack.attribute("price_coins");
    try {
        p.price = std::stoi(p.priceText);
        p.amount = std::stoi(pack.attribute("amount"));
    } catch (const std::exception&) {
        fw::Dev::log("game data: powerUpPackage " + pack.attribute("id") + " has no whole price or amount; not offered");
        return {};
    }
    if (p.price <= 0 || p.amount <= 0) {
        fw::Dev::log("game data: powerUpPackage " + pack.attribute("id") + " has no positive price or amount; not offered");
        return {};
    }
    p.id = pack.attribute("id");
    return p;
}

std::string localeOr(const std::string& id, const std::string& fallback) {
    if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(fallback);
    return fallback;
}

void playSound(const std::string& id) {
    if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) fw::SfxMgr::i()->playSound(id);
}

bool mainMenuShown() {
    auto* manager = fw::UIManager::i();
    return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
}

} // namespace

void RoomLink::PanelFiring::useReadyPowerUp() {
    round::BingoWorld* world = m_link.world();
    round::PowerUpPanel* panel = world ? world->powerUpPanel() : nullptr;
    if (panel && panel->state() == round::PowerUpPanel::STATE_ACTIVE) panel->usePowerUp();
}

void RoomLink::PanelFiring::follow(round::PowerUpPanel* panel) {
    if (panel == m_panel) return;
    m_panelLife.reset();
    m_panel = panel;
    if (!panel) return;
    panel->addEventListener(round::PowerUpPanel::ACTIVATE, m_panelLife, [this](rt::Event&) {
        m_loop.setTimeout(0, m_panelLife.guard([this] {
            auto listeners = m_listeners;
            for (auto& fn : listeners) fn();
        }));
    });
}

void RoomLink::saveAtOnce() {
    svc::Save* save = svc::Save::i();
    if (auto* io = dynamic_cast<svc::SavePlayerIO*>(save)) io->forceSave();
    else if (save) save->save();
}

void RoomLink::askForMoney(bool coins, const std::string& what, std::function<void()> closed) {
    if (m_hooks.noMoney) return m_hooks.noMoney(coins, what, std::move(closed));
    fw::Dev::log("room: no out-of-currency popup for " + what);
    if (closed) closed();
}

round::AutoModePowerUps& RoomLink::autoModePowerUps() {
    if (!m_firing) m_firing = std::make_unique<PanelFiring>(m_loop, *this);
    return *m_firing;
}

void RoomLink::wireFeatures(round::WorldServices& s) {
    wirePowerUpPanel(s.powerUps);
    wireAutoMode(s);
    // The world hands these on to its cards, extra balls, power-ups and
    // tutorials: the room's sounds, and the top bar's way out when the
    // panel or card art cannot be drawn.
    s.playSound = playSound;
    s.leaveRoom = m_hooks.leaveToLobby;
    // The chat's welcome and its notices to a sender held back.
    s.chat.text = [](const std::string& id) { return localeOr(id, ""); };

    // Extra balls: how many the start-up switch "lottery" offers.
    s.extraBallsSwitch = [this] { return std::to_string(m_login.switches().lotteryNumber); };
    s.playerLevel = m_economy ? m_economy->level() : 1;
    // The mega card is made with the round summary, once the save has loaded.
    s.megaCardDaub = [](int number) {
        rooms::MegaCardNew* megaCard = rooms::MegaCardNew::i();
        return megaCard && megaCard->daubAccepted(number);
    };
    s.track = [this](const std::string& event, const std::vector<std::pair<std::string, std::string>>& fields) {
        if (m_hooks.track) m_hooks.track(event, std::map<std::string, std::string>(fields.begin(), fields.end()));
    };
    // A round of a tournament room counts in the player's daily tournament.
    s.roundFlow.tournament = m_tournamentRounds.get();
    s.roundFlow.android = m_mobile && Platform::isAndroid();
    s.roundFlow.newbieRoomTrack = [this](int event) { readSegregation().registerEvent(event); };
    s.roundFlow.roundPlayed = m_hooks.roundPlayed;
    s.roundFlow.roundOverInterstitial = m_hooks.roundOverInterstitial;
    s.roundFlow.cardsShown = m_hooks.cardsShown;
    // Too few tickets, for cards or for the extra balls: the store's
    // out-of-currency popup, which hands the offer back when it closes.
    s.noTickets = [this](const std::string& what, std::function<void()> closed) {
        askForMoney(false, localeOr("IDS_TAVI_CARDS", what), std::move(closed));
    };
    s.wallet.noMoney = [this] { askForMoney(false, localeOr("IDS_TAVI_CARDS", "cards"), {}); };

    // The device's Back key does what the settings box's lobby button does;
    // a world without the box (a tablet) goes back to the lobby directly.
    s.backKey.mainMenuShown = mainMenuShown;
    s.backKey.lobbyAction = m_life.guard([this] {
        if (m_world && m_world->settingsBox()) m_world->backKey();
        else if (m_hooks.leaveToLobby) m_hooks.leaveToLobby();
    });
}

void RoomLink::wirePowerUpPanel(round::PowerUpPanelHooks& h) {
    h.autoPowerUpper = [] { return round::AutoModeFeature::i().powerUpper().isEnabled(); };
    h.playSound = playSound;
    h.track = m_hooks.track;
    h.text = [](const std::string& id) { return localeOr("IDS_TAVI_" + id, id); };
    h.package = firstPowerUpPackage;
    h.coins = [this] { return m_economy ? static_cast<int>(m_economy->coins()) : 0; };
    h.noMoney = [this](const std::string& what) { askForMoney(true, localeOr("IDS_TAVI_POWER_UPS", what), {}); };
    // The vault sells the pack at its own price and the unit is consumed at
    // once; the panel then gives the pack's power-ups and saves.
    h.buyCoinItems = [this](const std::string& item, std::function<void()> bought, std::function<void()> failed) {
        if (m_hooks.buyCoinItem) return m_hooks.buyCoinItem(item, std::move(bought), std::move(failed));
        fw::Dev::log("power-up pack " + item + ": no vault purchase to buy it with");
        if (failed) failed();
    };
    // The pack's power-ups are the ones the service drew and named.
    h.addPack = [this](int amount) {
        std::map<std::string, int> drawn;
        if (m_economy)
            m_economy->powerUpInventory().addDrawn(
                m_hooks.packPowerUps ? m_hooks.packPowerUps() : std::vector<std::string>{}, amount, &drawn);
        return drawn;
    };
    h.level = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 1; };
    h.forceSave = [] { saveAtOnce(); };
    h.refreshCoins = [this] {
        if (m_economy) m_economy->refresh("Money");
    };
    h.refreshTopBar = [this] {
        if (m_economy) m_economy->refresh("PowerUps");
    };
    h.leaveRoom = m_hooks.leaveToLobby;
    h.conversion = [](const std::string& key, int value) { tracking::SocialClicks::track(key, value); };
}

void RoomLink::wireAutoMode(round::WorldServices& s) {
    round::AutoModeFeature& autoMode = round::AutoModeFeature::i();
    autoMode.checkbox().log = [](const std::string& line) { fw::Dev::log(line); };
    // The player's choice is kept in the save and written at once.
    autoMode.checkbox().store = [](const std::string& attribute, bool value) {
        auto* save = svc::Save::i();
        if (!save) return;
        save->setAttribute(attribute, value);
        save->save();
    };
    s.autoModeStored = [] {
        auto* save = svc::Save::i();
        if (!save) return false;
        const nlohmann::json& stored =
            save->getAttribute(round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, false);
        return stored.is_boolean() && stored.get<bool>();
    };
    autoMode.powerUpper().setPowerUpPanel(&autoModePowerUps());
}

} // namespace bingo
