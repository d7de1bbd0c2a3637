// The entry chain's reads of the start-up: the deferred loader's queue, the
// player's record and its attributes, the login's switches, the guests'
// state, the game data's settings and the content files.
#include "app/lobby/EntryChainNeighbours.h"
#include "app/startup/GameData.h"
#include "app/startup/PostLoader.h"
#include "app/startup/StartupModule.h"
#include "content/FilesManager.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "service/GuestWeb.h"

namespace bingo {

namespace {

// Answers the entry chain from the module's current owners, so a login, save or files manager made
// after this object is still found. Each read tests its owner first and falls back to a neutral
// answer, mostly false, the caller's default or an empty string.
class ChainStartUp final : public EntryChainStartUp {
public:
    // The module outlives the chain; its owners are read at each use.
    explicit ChainStartUp(StartupModule& module) : m_module(module) {}
    bool standaloneWeb() override { return m_module.login && m_module.login->isStandaloneWeb(); }
    // Without a deferred loader the action runs at once, inside this call, and the id goes unused;
    // callers must be ready for either timing.
    void queue(std::function<void()> action, const std::string& id) override {
        if (auto* post = PostLoader::instance())
            post->addDoneCallback(std::move(action), id);
        else
            action();
    }
    bool hasRecord() override { return m_module.save != nullptr; }
    bool recordLoaded() override { return m_module.save && m_module.save->loadedData(); }
    // The value is returned as a copy, so changing it does not change the record; setAttribute is
    // the way to write.
    nlohmann::json attribute(const std::string& key, const nlohmann::json& otherwise) override {
        return m_module.save ? m_module.save->getAttribute(key, otherwise) : otherwise;
    }
    void setAttribute(const std::string& key, const nlohmann::json& value, bool saveNow) override {
        // Without a save the value is dropped with a log line, and the caller is not told.
        if (!m_module.save) return fw::Dev::log("entry chain: no player object; " + key + " not stored");
        m_module.save->setAttribute(key, value);
        // When saveNow is false the attribute is set but no save is requested here.
        if (saveNow) m_module.save->save();
    }
    bool webGuest() override { return !Platform::isMobile() && m_module.login && m_module.login->isGuestWeb(); }
    bool guestFirstTime() override { return svc::GuestWeb::firstTime(); }
    bool merging() override { return svc::UpSell::isMerging(); }
    bool upsellShowing() override { return svc::UpsellFacebook::showing(); }
    bool openAccountCreation(const std::string& frame) override {
        // The gate's flag is set before the popup is shown, so the popup can already read it;
        // without a login the flag keeps its earlier value.
        if (m_module.login) svc::guestGate().portava = m_module.login->isPortava();
        return svc::Register::show(frame) != nullptr;
    }
    bool interstitialEnabled() override { return m_module.login && m_module.login->chartboostEnabled(); }
    bool promotionWindow() override { return m_module.login && m_module.login->switches().promotionActive; }
    bool friendsLoaded() override {
        // The existence test comes first so that instance() is not called while there is no
        // manager.
        return svc::FBManager::exists() && svc::FBManager::instance().friendLists().playerIOFriendsCompleted;
    }
    std::string gameData(const std::string& element, const std::string& attribute) override {
        const GameData* data = GameData::i();
        // Looks only at direct children of the document's root. Missing game data, a missing
        // document and a missing element all end as an empty node, which the next line turns into
        // an empty string.
        const rt::XmlNode node = data && data->data() ? data->data()->root().child(element) : rt::XmlNode();
        return node ? node.attribute(attribute) : std::string();
    }
    std::string fileUrl(const std::string& path) override {
        // Without a files manager the path comes back unchanged, not as an empty string.
        return m_module.filesManager ? m_module.filesManager->getURL(path, true) : path;
    }
    void loadLibrary(const std::string& name, std::function<void()> loaded,
                     std::function<void(const std::string&)> failed) override {
        // This failure is reported before the call returns, so the caller's state must be ready
        // before it asks for a library.
        if (!m_module.filesManager) return failed("no content files");
        std::vector<rt::LoadRequest> items;
        // The empty braces leave the device variant flags at their defaults, and the library is
        // looked for directly under content.
        items.push_back(m_module.filesManager->getLibraryLoader("content", name, {}, 60000));
        m_module.filesManager->makeLoader({.name = name, .maxConnections = 6, .skipFailed = true},
                                          {.onComplete = std::move(loaded),
                                           .onProgress = {},
                                           .onError = [failed = std::move(failed)](const rt::LoadItem& item) {
                                               // The caller gets one readable text made of the
                                               // item's name and its error. The handler owns the
                                               // callback and holds no reference to this object, so
                                               // whatever the callback captures must stay valid
                                               // until the load ends.
                                               failed(item.name() + " failed: " + item.error());
                                           }},
                                          std::move(items));
    }

private:
    // A plain reference: sharing ownership of this object does not keep the module alive.
    StartupModule& m_module;
};

} // namespace

std::shared_ptr<EntryChainStartUp> entryChainStartUp(StartupModule& startup) {
    return std::make_shared<ChainStartUp>(startup);
}

} // namespace bingo
