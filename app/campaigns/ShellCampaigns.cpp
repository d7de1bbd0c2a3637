/*
 * Connects the campaign client to the game: it builds the client, the glue over it and the cross
 * promotion, and gives them hooks into the login, the save and the screens. connected() publishes
 * the login's switches, then starts the glue. A trigger then reaches loadCRMPopup, which hands a
 * sale to the promotion screens or renders a popup; openWhenNoPopup holds that until no other is
 * up, and buttonClicked acts on its clicks. Economy, offers, tutorial and root are looked up at
 * each use, so release() can detach them. Timers and requests are tied to a lifetime and do not
 * call back after it ends.
 */
#include "app/campaigns/ShellCampaigns.h"

#include <algorithm>

#include "app/startup/GameData.h"
#include "framework/dev/Dev.h"
#include "framework/dev/SaveAccess.h"
#include "framework/screens/UIManager.h"
#include "platform/QORMobile.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/EpochClock.h"
#include "runtime/display/Stage.h"
#include "service/FBManager.h"
#include "standins/crm/CampaignEndpoint.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

// How often a built campaign popup looks again whether the popups before it have closed.
constexpr double kPopupWaitMs = 250;

// "scheme://host[:port]" of an address; empty when it has none.
std::string originOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto path = url.find('/', scheme + 3);
    return url.substr(0, path);
}

std::string kindOf(const crm::Campaign& campaign) {
    return crm::textOf(*campaign, "type");
}

// game.xml's <intervalForReloadPromotions value="…"/>: how long an absence
// keeps today's campaigns (seconds); none or a negative value: every
// return fetches afresh.
double reloadIntervalSeconds() {
    const GameData* data = GameData::i();
    if (!data || !data->data()) return 0.0;
    const rt::XmlNode node = data->data()->root().child("intervalForReloadPromotions");
    // A missing value and a negative one both end as 0.
    return node ? std::max(0.0, node.attributeDouble("value", 0)) : 0.0;
}

} // namespace

ShellCampaigns::ShellCampaigns(CampaignNeighbours neighbours) : m_n(std::move(neighbours)) {
    // These three are used later without a check, so their absence stops construction here. The
    // other neighbours may be missing and are tested where they are used.
    if (!m_n.loop || !m_n.http || !m_n.login)
        throw std::logic_error("the campaigns need the loop, the HTTP client and the login");
    if (m_n.campaignFile) {
        standin::CampaignBook book;
        const std::string error = book.load(*m_n.campaignFile);
        // A book that failed to load does not stop the local service from being started.
        if (!error.empty()) fw::Dev::log("campaign service: " + error + "; it offers no campaigns");
        if (!m_n.serviceRecords.empty()) book.setStorage(m_n.serviceRecords);
        m_endpoint = std::make_unique<standin::CampaignEndpoint>(std::move(book),
                                                                 m_n.campaignFile->parent_path() / "images");
        // A start that yields 0 means the service is not running. Dropping the endpoint makes
        // applySwitches fall back to the bootstrap's addresses.
        if (m_endpoint->start() == 0) m_endpoint.reset();
    }
    // The order of building matters: the glue takes a reference to the client, and the cross
    // promotion's hooks call the glue.
    m_client = std::make_unique<crm::QORCRMManager>(crm::CRMClientParts{
        *m_n.loop, *m_n.http, [] { return static_cast<double>(rt::EpochClock::nowMs()) / 1000.0; },
        [this](const std::string& event, const nlohmann::json& fields) {
            // The root is tested at each event, since release() may have detached it; events after
            // that are dropped.
            if (m_n.root) m_n.root->track(event, fields);
        }});
    m_glue = std::make_unique<crm::QORCRMWrapperManager>(*m_client, glueHooks());
    m_crossPromotion = std::make_unique<crm::CrossPromotionManager>(*m_n.loop, crossPromotionHooks());
    m_kit.loop = m_n.loop;
    m_kit.nowSeconds = [] { return static_cast<double>(rt::EpochClock::nowMs()) / 1000.0; };
    m_kit.pictures = [this](const std::string& url, const rt::Lifetime& owner,
                            std::function<void(std::shared_ptr<rt::BitmapData>)> done,
                            std::function<void(const std::string&)> failed) {
        fetchPicture(url, owner, std::move(done), std::move(failed));
    };
}

void ShellCampaigns::requestPopup(const std::string& trigger) { m_glue->showCRMPopup(trigger, false, true); }

ShellCampaigns::~ShellCampaigns() {
    // An open popup stays with the screen manager, which goes with the run;
    // nothing of it calls back here once this lifetime has ended.
    m_crossPromotion.reset();
    // Taken down in the reverse order of building: the cross promotion's hooks use the glue, and
    // the glue refers to the client, so the client goes last.
    m_glue.reset();
    m_client.reset();
    if (m_endpoint) m_endpoint->stop();
}

// Detaches the game objects while the campaigns themselves stay alive. The hooks capture this
// object and look these neighbours up when called, so from here on they find nothing and do
// nothing or answer false. Loop, HTTP client and login stay attached.
void ShellCampaigns::release() {
    m_n.economy = {};
    m_n.offers = {};
    m_n.tutorial = {};
    m_n.root = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

void ShellCampaigns::connected() {
    // Goes before init(), so that the glue starts with this login's addresses and switches in
    // place.
    applySwitches();
    m_glue->init();
}

// Copies the login's switches into static members of the campaign classes, which the whole process
// shares. A later call overwrites them, and fetchPicture and the cross promotion's fetch compare
// origins with the address set here.
void ShellCampaigns::applySwitches() {
    const svc::BootstrapSwitches& s = m_n.login->switches();
    crm::QORCRMWrapperManager::deletePromoAfterPurchase = s.deletePromoAfterPurchase;
    crm::QORCRMWrapperManager::deletePromoAfterEnterForeground = s.deletePromoAfterEnterForeground;
    crm::QORCRMWrapperManager::deleteStarterPackAfterEnterForeground = s.deleteStarterPackAfterEnterForeground;
    crm::QORCRMWrapperManager::showStarterPopupAlways = s.showStarterPopupAlways;
    crm::CRMTrigger::timesPerDay = s.spinTimesPerDay;
    // The local campaign service stands in for the bootstrap's addresses.
    crm::QORCRMManager::_prodCrmUrl = m_endpoint ? m_endpoint->baseUrl() : s.prodCrmUrl;
    // With the local service running, staging and production both point at it, so the choice
    // between them has no effect.
    crm::QORCRMManager::_stagingCrmUrl = m_endpoint ? m_endpoint->baseUrl() : s.stagingCrmUrl;
}

crm::CRMGlueHooks ShellCampaigns::glueHooks() {
    crm::CRMGlueHooks h;
    // The login is captured as a bare pointer, unlike the neighbours read through this object, so
    // it must outlive the glue.
    svc::FBManager* login = m_n.login;
    h.amazon = [] { return Platform::isMobile() && Platform::isAmazon(); };
    h.retinaTablet = [] { return Platform::isIpad() && Platform::forceRetina(); };
    h.socialConnected = [login] { return login->fbConneted(); };
    h.socialUserId = [login] { return login->userId(); };
    h.deviceId = [] { return Platform::udid(); };
    h.roomsVersion = [login] { return login->fbVersionRooms(); };
    h.sessionConnected = [this] {
        const CampaignEconomy* economy = m_n.economy.get();
        // Without an economy the session counts as not connected.
        return economy && economy->sessionConnected();
    };
    h.tutorialShowing = [this] {
        const tutorial::TutorialState* state = m_n.tutorial.get();
        return state && state->flags.isShowingTutorial;
    };
    h.mainMenuCurrent = [this] { return m_n.root && m_n.root->mainMenuCurrent(); };
    h.showWhatsNewCRMPopUp = [this] {
        if (m_n.root) m_n.root->showWhatsNewCampaign();
    };
    // True marks the popup as asked by a trigger; buttonClicked needs that to go on from the
    // game-load campaign to the next one.
    h.loadCRMPopup = [this](const std::string& trigger) { loadCRMPopup(trigger, true); };
    h.resetWhatsNewPopup = [this] {
        if (m_n.root) m_n.root->resetWhatsNewCampaign();
    };
    h.deviceNowSeconds = [] { return static_cast<double>(rt::EpochClock::nowMs()) / 1000.0; };
    h.reloadIntervalSeconds = reloadIntervalSeconds;
    h.clearRefundMarkers = [this] {
        if (CampaignEconomy* economy = m_n.economy.get()) economy->clearRefunds();
    };
    // The cross promotion is built after the glue and destroyed before it, so this hook and the
    // next may be called only between those two moments.
    h.loadCrossPromotion = [this](const std::string& trigger) { m_crossPromotion->loadPack(trigger); };
    h.setHasCrossPromotion = [this](bool has) { m_crossPromotion->setHasCrossPromotion(has); };
    return h;
}

crm::CrossPromotionHooks ShellCampaigns::crossPromotionHooks() {
    crm::CrossPromotionHooks h;
    svc::FBManager* login = m_n.login;
    h.glueReady = [this] { return m_glue->isInitializated(); };
    h.getEventData = [this](const std::string& trigger) { return m_glue->getEventData(trigger); };
    h.markEventCompletion = [this](const std::string& trigger) { m_glue->markEventCompletion(trigger); };
    h.socialConnected = [login] { return login->fbConneted(); };
    h.userId = [login] { return login->userId(); };
    h.androidId = [] {
        const Record device = QORMobile::deviceInfo();
        const auto it = device.find("androidId");
        // A device without the field, or with one that is not a string, gives an empty id.
        return it != device.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The user data is asked only of the campaign service's own host.
    h.fetch = [this](const std::string& url, std::function<void(const std::string&)> done,
                     std::function<void(const std::string&)> failed) {
        if (originOf(url).empty() || originOf(url) != originOf(crm::QORCRMManager::_prodCrmUrl)) {
            // The refusal is reported from a timer, so the caller hears of it after its own call
            // has returned, as it would with a failed request.
            m_n.loop->setTimeout(0, m_life.guard([failed] { failed("not the campaign service's address"); }));
            return;
        }
        m_n.http->request(rt::HttpRequest::get(url), m_life.guard([done, failed](const rt::HttpResponse& r) {
            // With no transport error the status is the reason, such as "status 404".
            if (!r.ok()) return failed(r.error.empty() ? "status " + std::to_string(r.status) : r.error);
            done(r.text());
        }));
    };
    h.now = [] { return fw::TimeStamp::utcTime(); };
    h.loadRecord = []() -> std::optional<nlohmann::json> {
        fw::SaveAccess* save = fw::SaveAccess::current();
        // No value means there is no save to read yet; a save without a usable record gives an
        // empty object instead. The two must stay distinct for the caller.
        if (!save) return std::nullopt;
        const nlohmann::json record = save->attribute("crosspromo");
        return record.is_object() ? record : nlohmann::json::object();
    };
    h.storeRecord = [](const nlohmann::json& record) {
        // Without a current save the record is dropped, not kept for later.
        if (fw::SaveAccess* save = fw::SaveAccess::current()) {
            save->setAttribute("crosspromo", record);
            save->requestSave();
        }
    };
    h.openOffer = [this](double expiry) {
        m_crossPopup = crm::CrossPromotionOffer::open(*m_crossPromotion, expiry, crossPromotionPopups());
    };
    h.openReward = [this] {
        m_crossPopup = crm::CrossPromotionRewardPopup::open(*m_crossPromotion, crossPromotionPopups());
    };
    // Paid by the service from its own campaign data, once per player, then
    // shown on the top bar. The claim is owed in the record until told.
    h.credit = [this](const std::string& id, std::int64_t type, std::int64_t amount) {
        if (CampaignEconomy* economy = m_n.economy.get()) economy->claimCampaignReward(id, type, amount);
    };
    return h;
}

crm::CrossPromotionPopupServices ShellCampaigns::crossPromotionPopups() const {
    return m_n.root ? m_n.root->crossPromotionPopups() : crm::CrossPromotionPopupServices{};
}

void ShellCampaigns::showCometCrossPromo() {
    if (!m_n.root) return rt::emptyHook("campaigns: cometPopup");
    m_crossPopup = crm::CometCrossPromoPopUp::open(m_n.root->cometPopup());
}

void ShellCampaigns::openWhatsNewCampaign() { loadCRMPopup(crm::QORCRMWrapperManager::GAME_LOAD_2, false); }

void ShellCampaigns::loadCRMPopup(const std::string& trigger, bool fromTrigger) {
    // One campaign popup at a time: m_rendering covers the span from the request to the opening,
    // and popup() the time on screen. A request during either is dropped, not queued.
    if (m_rendering || (popup() && !popup()->closed())) return;
    const crm::Campaign campaign = m_glue->getEventData(trigger);
    // No campaign for the trigger, or one without a popup, ends quietly.
    if (!campaign || !campaign->contains("popup")) return;
    if (kindOf(campaign) == "sale") {
        if (!m_n.offers.bound())
            return fw::Dev::log("CRM: no promotion screen sells the " + trigger + " sale; it is not shown");
        CampaignSales* offers = m_n.offers.get();
        // The promotion screens show a sale themselves, so this path leaves m_rendering alone.
        // When openSale refuses, nothing here tries again; another trigger must ask.
        if (!offers || !offers->openSale(trigger, fromTrigger))
            fw::Dev::log("CRM: the " + trigger + " sale waits for the promotions to load");
        return;
    }
    // Set before render(), because the callbacks lead to clearing it: set afterwards, a callback
    // run at once would leave it true and block later campaign popups.
    m_rendering = true;
    crm::PopupManager::render(
        m_kit, campaign,
        m_life.guard([this, campaign, trigger, fromTrigger](std::shared_ptr<crm::Popup> built) {
            openWhenNoPopup(std::move(built), campaign, trigger, fromTrigger);
        }),
        m_life.guard([this, trigger] {
            // Cleared on failure too, or no campaign popup could be shown again in this run.
            m_rendering = false;
            fw::Dev::log("CRM: the popup of the " + trigger + " campaign could not be built");
        }));
}

// Opens the built popup once the popup list is empty, else looks again by timer. If another popup
// closes after 600 ms, the looks come at about 0, 250, 500 and 750 ms, and the last one opens it.
// The timer's callback holds the popup by shared pointer, which keeps it alive while it waits.
void ShellCampaigns::openWhenNoPopup(std::shared_ptr<crm::Popup> built, const crm::Campaign& campaign,
                                     const std::string& trigger, bool fromTrigger) {
    const auto& open = fw::UIManager::i()->popupScreens();
    if (open && !open->empty()) {
        // Still rendering, as far as a second request can tell: the popup waits its turn.
        m_n.loop->setTimeout(kPopupWaitMs, m_life.guard([this, built, campaign, trigger, fromTrigger] {
            openWhenNoPopup(built, campaign, trigger, fromTrigger);
        }));
        return;
    }
    m_rendering = false;
    // Without a stage the popup is laid out for 760 by 580.
    const double width = m_n.stage ? static_cast<double>(m_n.stage->stageWidth()) : 760;
    const double height = m_n.stage ? static_cast<double>(m_n.stage->stageHeight()) : 580;
    m_popup = crm::CampaignPopupScreen::open(
        std::move(built), width, height, m_life.guard([this, campaign, trigger, fromTrigger](const std::string& id) {
            // After the click's dispatch has unwound: closing takes
            // down the popup whose button is being clicked.
            m_n.loop->setTimeout(0, m_life.guard([this, campaign, trigger, fromTrigger, id] {
                buttonClicked(campaign, trigger, fromTrigger, id);
            }));
        }));
}

void ShellCampaigns::buttonClicked(const crm::Campaign& campaign, const std::string& trigger, bool fromTrigger,
                                   const std::string& id) {
    const std::string kind = kindOf(campaign);
    auto close = [this] {
        // The popup may already be gone by the time the delayed click arrives, so it is locked
        // first and a missing one is ignored.
        if (auto open = m_popup.lock()) open->close();
    };
    // No click on this kind is handled here, "close" included.
    if (kind == "xpromo") return;
    if (id == "close") {
        // Closing comes before the next request, since loadCRMPopup refuses while a campaign popup
        // is still open.
        close();
        if (trigger == crm::QORCRMWrapperManager::GAME_LOAD && fromTrigger)
            m_glue->showCRMPopup(crm::QORCRMWrapperManager::GAME_LOAD_2);
        return;
    }
    if (kind == "room" && (id == "play" || id == "buy")) {
        // A campaign without data or without a room gives -1. The popup closes in any case, but
        // only a number above 0 opens a room: 12 opens room 12, 0 opens none.
        const double room = crm::numberOf((*campaign).value("data", nlohmann::json::object()), "room", -1);
        close();
        if (room > 0 && m_n.root) m_n.root->openRoom(static_cast<int>(room));
    }
}

void ShellCampaigns::fetchPicture(const std::string& url, const rt::Lifetime& owner,
                                  std::function<void(std::shared_ptr<rt::BitmapData>)> done,
                                  std::function<void(const std::string&)> failed) {
    // Campaign pictures come only from the campaign service's own host, and
    // are decoded in memory: nothing downloaded is written or run.
    const std::string origin = originOf(crm::QORCRMManager::_prodCrmUrl);
    // An empty service origin refuses every picture, so nothing is fetched before applySwitches
    // has set an address.
    if (origin.empty() || originOf(url) != origin) {
        fw::Dev::log("CRM: a picture outside the campaign service is not fetched: " + url);
        // Guarded by the asker's lifetime, not this object's: a popup given up meanwhile gets no
        // callback, here or from the request below.
        m_n.loop->setTimeout(0, owner.guard([failed] { failed("not the campaign service's picture"); }));
        return;
    }
    rt::HttpRequest request = rt::HttpRequest::get(url);
    request.timeoutMs = 15000;
    m_n.http->request(std::move(request), owner.guard([url, done, failed](const rt::HttpResponse& r) {
        if (!r.ok()) return failed(r.error.empty() ? "status " + std::to_string(r.status) : r.error);
        rt::DecodedImage image = rt::decodeImage(r.body, url);
        // A reply can arrive well and still not be a readable picture; that ends in the same
        // failure callback as a failed request.
        if (!image.ok()) return failed(image.error);
        done(image.bitmap);
    }));
}

// Tells whether a room's out-of-tickets offer must be held back, by the count of showings kept in
// the save.
bool ShellCampaigns::roomOfferLimited(int roomId) {
    fw::SaveAccess* save = fw::SaveAccess::current();
    // Without a save the showings cannot be counted, so the offer is held back.
    if (!save) return true;
    nlohmann::json record = save->attribute("crmTriggerRooms");
    bool changed = false;
    const bool limited = crm::CRMTrigger::popupShowed(record, roomId, fw::TimeStamp::utcTime(), [&changed] { changed = true; });
    // The record is written back only when the check reports a change, so a check that changes
    // nothing causes no save.
    if (changed) {
        save->setAttribute("crmTriggerRooms", record);
        save->requestSave();
    }
    if (limited)
        fw::Dev::log("campaigns: room " + std::to_string(roomId) + "'s out-of-tickets offer is held back (" +
                     std::to_string(crm::CRMTrigger::timesPerDay) + " a day, " + record.dump() + ")");
    return limited;
}

// The daily limit is not asked here; roomOfferLimited answers that separately.
void ShellCampaigns::showOutOfTicketsOffer() { m_glue->showCRMPopup(crm::QORCRMWrapperManager::OUT_OF_TICKETS); }

} // namespace bingo
