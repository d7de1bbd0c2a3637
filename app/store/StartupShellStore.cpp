// The root's side of the store: the steps it still provides the store
// itself, and the chat's smiley shop. The store module
// (app/store/StoreModule.cpp) makes the store over the economy with its
// prices asked, and its side over the lobby's screens
// (app/store/StoreModuleSide.cpp).
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"
#include "app/store/StoreModule.h"
#include "app/store/StoreModuleSide.h"
#include "app/tutorial/TutorialModule.h"

#include "framework/locale/Locale.h"

namespace bingo {

void StartupShell::createStore() {
    if (m_storeModule->store || !m_economyModule->economy) return;
    // What the root still provides the store itself: the steps of features
    // with no owner of their own yet (the lobby's carousel, the friend
    // picker). A local class reaches the shell's steps as the shell does.
    class RootSteps final : public StoreRootSteps {
    public:
        explicit RootSteps(StartupShell& shell) : m_shell(shell) {}
        void updateMainRooms(const std::string& to) override { m_shell.updateMainRooms(to); }
        void selectFriend(const std::string& kind, bool request) override {
            m_shell.m_socialModule->openSelectFriend(kind, request, {});
        }

    private:
        StartupShell& m_shell;
    };
    m_storeModule->createStore(*m_tutorialModule, *m_lobbyModule, std::make_shared<RootSteps>(*this));
}

// The chat's smiley shop and its no-coins popup are the store's.
void StartupShell::connectSmileyShop() {
    if (!m_socialModule->smileySource || !m_storeModule->store) return;
    m_socialModule->smileySource->shop = [this] {
        if (m_storeModule->store) m_storeModule->store->openSmileyShop();
    };
    // The chat's panel names what was to be bought by its locale id.
    m_socialModule->smileySource->noMoney = [this](const std::string& whatToBuy) {
        if (m_storeModule->store) m_storeModule->store->noMoney({true, fw::Locale::i()->getString(whatToBuy).value_or(whatToBuy)});
    };
}

} // namespace bingo
