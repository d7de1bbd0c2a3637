#pragma once
// Full-screen ads. On the web the hosting page shows the operator's
// interstitials: `HalvexInterstitial` decides when to ask it for one (the
// game-load one and the one at the end of a bingo round) and owns the
// spender check that holds them back for players who bought something
// lately. On devices `PlayHavenWrapper` asks the device's ads SDK for the
// content of named placements and keeps the next one preloaded. The second
// vendor's ad-unit ids (`MopubKey`), its manager that shows nothing
// (`MopubMgr`) and the operator's mediation chooser (`AdsApiManager`) are
// kept for the placements that name them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace rt {
class LocalStore;
}

namespace tracking {

// The operator interstitials' settings, from the bootstrap.
struct InterstitialSettings {
    int loadingTimeOut = 3;          // seconds the loading overlay waits for the page
    bool avoidExpenders = false;
    int avoidExpendersDays = 3650;   // look-back of the spender check
    int bingoStarts = 0;             // summaries of grace before the first one
    int bingoInterval = 0;           // one every that many summaries after the grace
    bool showOneTimeInADay = false;  // game-load: once a UTC day
    bool tutorialCheck = false;      // game-load: not before the second session
    // A look-back of 0 days or less means ten years.
    static int lookBackDays(std::int64_t days) { return days > 0 ? static_cast<int>(days) : 3650; }
};

// A purchase in "buys" (UTC seconds) strictly later than `days` before now.
bool boughtWithin(const nlohmann::json& vips, double nowSeconds, int days);

struct InterstitialHooks {
    // The page-script bridge and its calls.
    std::function<bool()> pageAvailable;
    std::function<void(const std::string& function, const nlohmann::json& args)> callPage;
    std::function<void(const std::string& name, std::function<void()> called)> addCallback;
    std::function<void(const std::string& name)> removeCallback;
    // Lets the hosting page's domain call into the client.
    // optional: the page bridge takes calls from the hosting page alone: nothing is granted
    std::function<void()> allowPageDomain;
    // The player object's attribute by key, stored with its default when
    // missing; none while the player object is not loaded.
    std::function<nlohmann::json*(const std::string& key, const nlohmann::json& fallback)> attribute;
    std::function<void()> save;
    // The local stores "analytics" and "halvexInterstitials".
    std::function<rt::LocalStore*(const std::string& name)> store;
    std::function<void(rt::LocalStore&)> flush;
    // Music in the sound manager and the room.
    std::function<bool()> musicOn;
    std::function<void(bool on)> setMusic;
    std::function<void()> showOverlay, hideOverlay;
    std::function<double()> nowSeconds;        // the service clock
    std::function<double()> connectionSeconds; // the service time at connection
};

class HalvexInterstitial {
public:
    static constexpr const char* GAME_LOAD = "showGameLoadInterstitial";
    static constexpr const char* BINGO_ENDS = "showBingoEndsInterstitial";
    static constexpr const char* ENDED_CALLBACK = "interstitialEnded";
    static constexpr const char* RECORD = "halvexInterstitial";

    HalvexInterstitial(rt::Loop& loop, InterstitialHooks hooks) : m_loop(loop), m_h(std::move(hooks)) {}

    void setSettings(const InterstitialSettings& s) { m_settings = s; }
    const InterstitialSettings& settings() const { return m_settings; }
    InterstitialSettings& settings() { return m_settings; }

    // Asks the page for an interstitial of the kind when the rules allow.
    void show(const std::string& kind);
    // False while the spender check, the once-a-day rule or the tutorial
    // rule holds the kind back.
    bool mustBeDisplayed(const std::string& kind = "") const;
    bool isExpenderCheck() const { return m_settings.avoidExpenders && isExpender(); }
    bool isExpender() const;
    // Counts one summary; true when the bingo-end interstitial is due.
    bool shouldShowBingoInterstitial();
    // Advances and returns the game-load count.
    int getSessionsForInterstitials();
    void disableMusic();
    void enableMusic();
    // As if the page had said the bingo-end interstitial ended.
    void simulateCallback() { ended(); }
    bool showing() const { return m_showing; }

private:
    void ended();
    nlohmann::json* record() const;

    rt::Loop& m_loop;
    InterstitialHooks m_h;
    InterstitialSettings m_settings;
    bool m_showing = false;
    bool m_musicWasOn = false;
    rt::TimerId m_overlayTimer = 0;
    rt::Lifetime m_life;
};

// The second interstitial vendor's ad units: five placements, each with an
// id per platform and form factor, and a fallback per platform.
struct MopubIds {
    // By placement (on load, coins close, tickets close, enter tournament,
    // round over): Android phone, Android tablet, iOS phone, iOS tablet.
    std::string units[5][4];
    std::string androidFallback, otherFallback;
};

struct MopubDevice {
    bool android = false, ios = false, tablet = false;
};

class MopubKey {
public:
    MopubKey(bool onLoad = false, bool coinsClose = false, bool ticketsClose = false, bool enterTournament = false,
             bool roundOver = false)
        : m_flags{onLoad, coinsClose, ticketsClose, enterTournament, roundOver} {}
    // The ad-unit id of the first flag set, else the platform's fallback.
    std::string id(const MopubIds& ids, const MopubDevice& device) const;

private:
    bool m_flags[5];
};

// The manager that would show those units: it shows nothing.
struct MopubMgr {
    static void init() {}
    static void createInterstitial(const std::string& /*unit*/) {}
    static void setLastPurchaseTime() {}
    static bool isSpender() { return true; }
    static void setSpender(bool /*ignored*/) {}
    static int resetShowAdsTime() { return 0; }
};

// The operator's mediation chooser: which ads SDK next, from an order list
// fetched once. The client asks it nothing yet; its state is kept in the
// local store "AdApiChoices".
class AdsApiManager {
public:
    static constexpr const char* VERSION = "R01V05";
    static constexpr const char* API_PLAYHAVEN = "ph";
    static constexpr const char* API_ADMOB = "am";
    static constexpr const char* API_DEFAULT = "am";
    static constexpr const char* ORDER_PATH = "/v5/publisher/sdkorder/";

    struct Hooks {
        // A GET of the address as text: the body, or none on an I/O error,
        // a refused request or a 404.
        std::function<void(const std::string& url, std::function<void(std::optional<std::string> body)> done)> get;
        std::string apiHost; // the vendor's address, configuration
    };
    AdsApiManager(rt::LocalStore& store, Hooks hooks) : m_store(store), m_h(std::move(hooks)) {}

    // The first call reads the stored index and asks for the order list.
    void loadData(const std::string& token);
    // The answer: a JSON text whose "response" → "sdk_order" is the list.
    void received(const std::optional<std::string>& body);
    std::string getNextChoice();
    int choiceCount() const { return m_index; }
    const std::vector<std::string>& choices() const { return m_choices; }
    bool debug = false, debugNetwork = false;

private:
    void parse(const std::string& text);

    rt::LocalStore& m_store;
    Hooks m_h;
    bool m_loading = false;
    std::vector<std::string> m_choices;
    int m_index = 0;
    rt::Lifetime m_life;
};

// The device's ads SDK as the placements reach it.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual bool supported() const = 0;
    virtual void reportGameOpen() = 0;
    virtual void contentRequest(const std::string& placement, bool showImmediately) = 0;
    virtual void preload(const std::string& placement) = 0;
    virtual void addListener(const std::string& event, std::function<void(const nlohmann::json& event)> handler) = 0;
    virtual void removeListener(const std::string& event) = 0;
    virtual bool hasListener(const std::string& event) const = 0;
};

class PlayHavenWrapper {
public:
    static constexpr const char* EVENT_CONTENT_OVERLAY_DISMISSED = "DID_DISMISS_CONTENT";
    static constexpr const char* EVENT_CONTENT_OVERLAY_DISPLAYED = "DID_DISPLAY_CONTENT";
    static constexpr const char* EVENT_CONTENT_OVERLAY_FAILED = "CONTENT_FAILED";
    static constexpr const char* EVENT_METADATA_FAILED = "METADATA_FAILED";
    static constexpr const char* EVENT_METADATA_LOADEDD = "METADATA_LOADED";
    static constexpr const char* EVENT_REWARD_UNLOCKED = "REWARD_UNLOCKED";
    static constexpr const char* EVENT_VGP_PURCHASE_REPORT_FAILED = "VGP_PURCHASE_REPORT_FAILED";
    static constexpr const char* EVENT_VGP_PURCHASE_REPORTED = "VGP_PURCHASE_REPORTED";
    static constexpr const char* EVENT_VGP_PURCHASE_REQUESTED = "VGP_PURCHASE_REQUESTED";

    // sdkFactory makes the SDK when the device supports one (none: no SDK);
    // spender: the spender check that holds the preloads back.
    PlayHavenWrapper(std::function<std::unique_ptr<AdsSdk>()> sdkFactory, std::function<bool()> spender,
                     std::function<void(const std::string&)> log)
        : m_factory(std::move(sdkFactory)), m_spender(std::move(spender)), m_log(std::move(log)) {}

    void initiallizePlayHaven();
    bool isSupported() const { return m_sdk && m_sdk->supported(); }
    void makePlayHavenContentRequest(const std::string& placement, bool showImmediately = false);
    // Listens with the wrapper's own handler for the displayed, dismissed
    // and failed events (the others are logged).
    void addListener(const std::string& event);
    void removeListener(const std::string& event);
    void preloadNextPlayHavenInterstitial();
    void onContentDisplayed(const nlohmann::json& event);
    void onContentDismissed(const nlohmann::json& event);
    void onContentFailed(const nlohmann::json& event);
    static std::string dismissalText(const std::string& reason);
    const std::string& lastPlacement() const { return m_last; }

private:
    std::function<std::unique_ptr<AdsSdk>()> m_factory;
    std::function<bool()> m_spender;
    std::function<void(const std::string&)> m_log;
    std::unique_ptr<AdsSdk> m_sdk;
    std::string m_last;
};

} // namespace tracking
