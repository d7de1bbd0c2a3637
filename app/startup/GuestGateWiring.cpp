#include "app/startup/GuestGateWiring.h"

#include <memory>

#include "app/Main.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "round/chat/BadWordsMobile.h"
#include "runtime/core/DebugOut.h"
#include "service/Guest.h"
#include "service/GuestPopups.h"
#include "service/SaveValues.h"
#include "standins/gameservice/client/GameClient.h"

namespace bingo {

namespace {

// What the gate keeps between its steps: the loaded object, handed over with
// its mark, and the popup that stays up until the start-up goes on.
struct GateState {
    gs::ObjectPtr loaded;
    std::shared_ptr<fw::BaseUIScreen> guestScreen;
};

std::string localeText(const std::string& id) {
    try {
        if (auto text = fw::Locale::i()->getString(id)) return *text;
    } catch (const std::exception& e) {
        rt::debugOut(std::string("guest gate: no locale: ") + e.what());
    }
    return id;
}

// The login and the loading overlay, which the sign-in popups and every
// later switch of a device guest to the social network use.
void fillGateLogin(svc::GuestGate& gate, rt::Loop& loop, svc::FBManager& login) {
    gate.loop = &loop;
    gate.ios = Platform::isIOS();
    gate.amazon = Platform::isAmazon();
    gate.showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    gate.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    gate.markUpsell = [] { svc::Guest::setUpSell(true); };
    gate.connect = [&login](const rt::Lifetime& popup, std::function<void()> ok,
                            std::function<void(const std::string&)> err, const std::string& guestName) {
        login.connect(popup, std::move(ok), std::move(err), guestName);
    };
}

} // namespace

std::function<void(std::function<void()> chosen)> guestGateChoice(rt::Loop& loop, svc::FBManager& login,
                                                                  const rt::Lifetime& owner) {
    // A returning device guest never sees the sign-in popups, yet may still
    // connect to the social network later (the upsell popups, the boards).
    fillGateLogin(svc::guestGate(), loop, login);
    return [&loop, &login, &owner](std::function<void()> chosen) {
        auto state = std::make_shared<GateState>();
        auto& gate = svc::guestGate();
        // A fresh gate, keeping the sign-in paths the start-up filled.
        svc::GuestGate fresh;
        fresh.saveGuest = std::move(gate.saveGuest);
        fresh.registerWeb = std::move(gate.registerWeb);
        fresh.registerFacebook = std::move(gate.registerFacebook);
        fresh.restartLobby = std::move(gate.restartLobby);
        fresh.switchToSocialPlayer = std::move(gate.switchToSocialPlayer);
        fresh.inRoom = std::move(gate.inRoom);
        fresh.leaveRoom = std::move(gate.leaveRoom);
        fresh.disconnectSession = std::move(gate.disconnectSession);
        fresh.showTopBarButtons = std::move(gate.showTopBarButtons);
        fresh.rejoinSession = std::move(gate.rejoinSession);
        gate = std::move(fresh);
        fillGateLogin(gate, loop, login);
        gate.loadOwnRecord = [&loop, &login, state](const rt::Lifetime& popup,
                                                    std::function<void(std::optional<nlohmann::json>)> loaded,
                                                    std::function<void()> failed) {
            if (!login.client()) {
                rt::debugOut("guest gate: connected without a client; the record cannot load yet");
                loop.setTimeout(1000, popup.guard(failed));
                return;
            }
            login.client()->objectDatabase().loadMyPlayerObject(
                popup,
                [state, loaded](gs::ObjectPtr object) {
                    state->loaded = object;
                    const gs::DbObject* data = object ? object->props().getObject("data") : nullptr;
                    loaded(data ? std::optional<nlohmann::json>(svc::toJson(*data)) : std::nullopt);
                },
                [&loop, &popup, failed](const gs::Error& e) {
                    rt::debugOut("guest gate: the record did not load (" + e.message + "); again");
                    // Again on the next turn of the loop, not inside the answer.
                    loop.post(popup.guard(failed));
                });
        };
        // The loaded object, its data marked as loaded by the login (or an
        // object with only that mark), becomes the login's player object.
        gate.handOver = [&login, state](const nlohmann::json&) {
            gs::ObjectPtr object = state->loaded ? state->loaded
                                                  : std::make_shared<gs::DatabaseObject>(
                                                        "PlayerObjects", login.playerKey(), "", gs::DbObject{});
            gs::DbObject data;
            if (const gs::DbObject* had = object->props().getObject("data")) data = *had;
            data.set("loadedFBManager", gs::Value(true));
            object->props().set("data", gs::Value(std::move(data)));
            login.setPlayerObject(std::move(object));
        };
        gate.setGuestScreen = [state](std::shared_ptr<fw::BaseUIScreen> popup) { state->guestScreen = std::move(popup); };
        gate.continueStartup = [&loop, &owner, state, chosen] {
            // The game goes on from a fresh turn of the loop, after the popup's
            // own handler has returned; the kept popup closes as it starts.
            loop.post(owner.guard([state, chosen] {
                if (state->guestScreen) {
                    if (auto* ui = fw::UIManager::i()) ui->removePopupScreen(state->guestScreen);
                    state->guestScreen.reset();
                }
                chosen();
            }));
        };
        // A social login left without an answer (cancelled, or the player
        // went to another application) keeps the loading overlay up; coming
        // back to the game while that switch is pending takes it away.
        Platform::addActivateHandlers(
            owner,
            [] {
                if (svc::Guest::isOpen() && svc::Guest::upSell() && !svc::Guest::fbconnet())
                    if (Bingo* game = Main::game()) game->hideLoading();
            },
            [] {});
        gate.text = localeText;
        // The typed guest name against the built-in list of forbidden words.
        gate.isBadWord = [](const std::string& name) { return round::BadWordsMobile::checkBadWord(name); };
        gate.contentRequest = [](const std::string& placement) { Platform::playHavenSendContentRequest(placement); };
        if (!svc::GuestPlay::show()) {
            // Without its art the player still gets in, as the device guest it
            // would have been before the popups existed.
            rt::debugOut("guest gate: no sign-in popup; going on as a device guest");
            svc::Guest::setName("Guest");
            login.connect(owner, chosen, [](const std::string& type) { rt::debugOut("guest connection failed: " + type); },
                          "Guest");
        }
    };
}

void clearGuestGate() { svc::guestGate() = svc::GuestGate{}; }

} // namespace bingo
