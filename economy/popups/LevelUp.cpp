/*
 * Credits the rewards of the player's current level and presents them in a popup. The credit
 * happens while the constructor's argument is being built, before any art is looked up, so a
 * missing layout costs the player the picture but not the prize. The LevelGrant made there is the
 * state the rest works from: init reads its layout and texts, the buttons read it for their posts,
 * and finish reads its amounts. Brag and skip both go on to finish, which either closes at once or
 * lets the rewards fly first. Closing runs the two callbacks a single time and leaves the popup
 * list last.
 */
#include "economy/popups/LevelUp.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "economy/Coins.h"
#include "economy/PowerUps.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "framework/assets/LibraryClip.h"
#include "framework/controls/FlyReward.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
std::string upper(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char holding a non-ASCII byte can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
const PopupServices& kit() { return PopupKit::i(); }
// Does nothing when the shell gave no tracking hook, but still throws when no services are
// installed at all, since kit() does.
void track(const std::string& event, const nlohmann::json& fields) {
    if (kit().track) kit().track(event, fields);
}
} // namespace

// The table is built on the first call and then reused. Coins, tickets and rooms are not in it,
// and grantRewards relies on that empty result to go on to its own coins and tickets branches.
std::optional<std::string> LevelUp::powerUpOf(const std::string& type) {
    static const std::map<std::string, std::string> ids = {
        {XP::REWARD_SINGLEDAUB, PowerUps::SINGLE_COVER}, {XP::REWARD_DOUBLEDAUB, PowerUps::DOUBLE_COVER},
        {XP::REWARD_EXTRACOLOR, PowerUps::EXTRA_COLOR},  {XP::REWARD_RANDOMIZER, PowerUps::RANDOMIZER},
        {XP::REWARD_INSTANTWIN, PowerUps::INSTANT_WIN},  {XP::REWARD_GIFTBOX, PowerUps::GIFT_BOX},
        {XP::REWARD_DOUBLEPAYOUT, PowerUps::DOUBLE_PAYOUT}, {XP::REWARD_COINSREWARD, PowerUps::COINS_REWARD},
        {XP::REWARD_DOUBLEXP, PowerUps::DOUBLE_XP}};
    auto it = ids.find(type);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

// The tutorial is tested first, so it gets two rewards' layout whatever the level grants.
// Otherwise the filled slots decide: a lone "Room" reward gives "unlockRoom", while a room beside
// a second reward gives "levelUpTwo". With the first slot empty the result is "", which init
// treats as having nothing to show.
std::string LevelUp::chooseLayout(const std::string& roomType, const std::string& reward1, const std::string& reward2) {
    if (roomType == "tutorial") return "levelUpTwo";
    if (!reward1.empty() && reward2.empty()) return reward1 == XP::REWARD_ROOM ? "unlockRoom" : "levelUpOne";
    if (!reward1.empty() && !reward2.empty()) return "levelUpTwo";
    return "";
}

std::string LevelUp::roomName(int id) {
    // installed() has to come before kit(), which throws without services; this way the name can
    // be asked for at any time and an unknown room yields an empty one.
    const content::RoomData* room = PopupKit::installed() && kit().room ? kit().room(id) : nullptr;
    std::string name = room ? room->name : "";
    if (id == 14 || id == 15) name += " Room";
    return name;
}

std::string LevelUp::rewardLine(const std::string& type, int amount) {
    // For a room the amount is an id and not a quantity, so this line must leave before the "#"
    // and plural steps below.
    if (type == XP::REWARD_ROOM) return replaceAll(localeText("IDS_TAVI_LEVEL_UP_ROOM"), "[ROOM]", roomName(amount));
    std::string text = localeText("IDS_TAVI_LEVEL_UP_" + upper(type));
    text = replaceAll(text, "#", std::to_string(amount));
    // An amount of 1 drops the "[s]" mark and any other amount, 0 included, turns it into "s": "#
    // ticket[s]" would read "1 ticket" or "5 tickets".
    return replaceAll(text, "[s]", amount == 1 ? "" : "s");
}

// The room matters only for the unlock layout: "unlockRoom" with 4 gives "roomunlock_sapphire",
// "levelUpTwo" with 4 gives "level_up", and so does "unlockRoom" with 10, which the table lacks.
std::string LevelUp::placementFor(const std::string& layout, int room) {
    static const std::map<int, std::string> rooms = {
        {2, "roomunlock_ruby"},    {3, "roomunlock_jade"},     {4, "roomunlock_sapphire"},
        {5, "roomunlock_pearl"},   {6, "roomunlock_emerald"},  {7, "roomunlock_amber"},
        {8, "roomunlock_diamond"}, {9, "roomunlock_moonstone"}, {11, "roomunlock_onyx"},
        {12, "roomunlock_pinkdiamond"}, {17, "roomunlock_bluetopaz"}};
    if (layout != "unlockRoom") return "level_up";
    auto it = rooms.find(room);
    return it == rooms.end() ? "level_up" : it->second;
}

// Changes the player's balances, so it must run once per level gained; every call credits the
// level again. It takes the level from XP, which therefore has to be raised before the popup is
// built.
LevelGrant LevelUp::grantRewards() {
    XP& xp = *XP::i();
    LevelGrant g;
    g.level = static_cast<int>(xp.level());
    g.reward1 = xp.getReward1(g.level);
    g.rewardVar1 = xp.getRewardVar1(g.level);
    g.reward2 = xp.getReward2(g.level);
    g.rewardVar2 = xp.getRewardVar2(g.level);
    // Power-ups are added inside the loop, while coins and tickets are only noted here and
    // credited after it. An empty or room type matches no branch and credits nothing.
    for (const auto& [type, amount] : {std::pair{g.reward1, g.rewardVar1}, std::pair{g.reward2, g.rewardVar2}}) {
        if (auto id = powerUpOf(type)) {
            // Clamping comes before the cast because a negative amount would wrap to a huge
            // unsigned count.
            PowerUps::i()->add(*id, static_cast<unsigned>(std::max(0, amount)));
            g.powerUps = amount;
            track("LEVELUP_BONUS", {{"level_cd", g.level}, {"flow", "source"}, {"currency_cd", "PW"}, {"amount", amount},
                                    {"pwtype", type}});
        } else if (type == XP::REWARD_COINS) {
            g.coins = amount;
        } else if (type == XP::REWARD_TICKETS) {
            g.tickets = amount;
        }
    }
    if (g.coins > 0) {
        Coins::i()->addCoins(g.coins, Coins::LEVEL_UP, false);
        track("LEVELUP_BONUS", {{"level_cd", g.level}, {"flow", "source"}, {"currency_cd", "CN"}, {"amount", g.coins}});
    }
    if (g.tickets > 0) {
        Tickets& tickets = *Tickets::i();
        // setTickets takes the new total, not a difference, so the held tickets are read first: 40
        // held and 5 granted sets 45.
        tickets.setTickets(tickets.tickets() + g.tickets);
        tickets.log("Level Up " + std::to_string(g.level), g.tickets);
        const int room = kit().currentRoomId ? kit().currentRoomId() : 0;
        // The "data" field is itself a JSON text, hence the dump(); "level" carries the room id
        // here and the player's level travels inside "data".
        track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "levelup"}, {"value", g.tickets}, {"level", room},
                                {"data", nlohmann::json{{"xp", g.level}}.dump()}});
        track("LEVELUP_BONUS", {{"currency_cd", "TK"}, {"amount", g.tickets}, {"level_cd", g.level}, {"flow", "source"}});
    }
    const std::string roomType = kit().currentRoomType ? kit().currentRoomType() : "";
    g.layout = chooseLayout(roomType, g.reward1, g.reward2);
    // This layout is chosen only when the first reward is a room, so rewardVar1 is sure to be a
    // room id here. In the other layouts roomUnlocked keeps its -1.
    if (g.layout == "unlockRoom") {
        g.roomUnlocked = g.rewardVar1;
        track("GAME_ITEMUNLOCK", {{"level_cd", g.level}, {"item_id", g.roomUnlocked}});
    }
    return g;
}

// Building the popup is what grants the rewards: grantRewards runs as the argument of the private
// constructor, before any part of the object exists.
LevelUp::LevelUp(bool /*goToMenu*/, std::function<void()> callback) : LevelUp(grantRewards(), std::move(callback)) {}

// The base is initialised before the members, so popupArt can still read the layout from grant and
// write artError into it; the move into m_grant then carries that error along for init to report.
LevelUp::LevelUp(LevelGrant grant, std::function<void()> callback)
    : RewardPopup(grant.layout.empty() ? fw::PropertySet{} : popupArt("ui_extras", grant.layout, &grant.artError)),
      m_grant(std::move(grant)), m_callBack(std::move(callback)) {}

void LevelUp::init() {
    const LevelGrant& g = m_grant;
    m_entry = svc::TransWatch::begin("LevelUp", g.reward1 + "," + std::to_string(g.rewardVar1) + ";" + g.reward2 + "," +
                                                    std::to_string(g.rewardVar2));
    RewardPopup::init();
    // There is no content when the layout is empty or its art failed to load. Closing from here
    // runs the owner's callback during construction, and openPopup then sees closed() and does not
    // list the popup.
    if (!content()) {
        // The rewards stay granted; the player is told and the summary goes on.
        fw::Dev::log("Error loading LevelUp: " + (g.artError.empty() ? "no layout \"" + g.layout + "\"" : g.artError));
        if (kit().assetFail) kit().assetFail("Error loading LevelUp", 5000);
        close();
        return;
    }
    // The layouts name their buttons differently, so the second name is tried only when the first
    // could not be added. The same goes for the brag button below.
    if (!addButton("skipBtn", [this](rt::Event&) { skip(); })) addButton("closeBtn", [this](rt::Event&) { skip(); });
    if (!addButton("bragBtn", [this](rt::Event&) { brag(); })) addButton("continueBtn", [this](rt::Event&) { brag(); });
    // The box is optional and m_share stays null without it. It starts ticked, but can be changed
    // only while a social account is connected; a missing hook counts as not connected.
    if (auto box = clip("shareCheck")) {
        m_share = createChild<fw::CheckBox>(fw::PropertySet::withContent(box));
        m_share->check();
        m_share->setEnabled(kit().socialConnected && kit().socialConnected());
    }
    fill();
}

// The tutorial shares "levelUpTwo" with ordinary double rewards, so the layout alone can't tell
// them apart and the room type is asked again before the last branch.
void LevelUp::fill() {
    const LevelGrant& g = m_grant;
    setText("text_level", replaceAll(localeText("IDS_TAVI_LEVEL_UP_MESSAGE"), "#", std::to_string(g.level)));
    if (g.layout == "unlockRoom") {
        fillUnlockRoom();
    } else if (g.layout == "levelUpOne") {
        showReward("reward", g.reward1);
        setText("rew_text", rewardLine(g.reward1, g.rewardVar1));
    } else if (kit().currentRoomType && kit().currentRoomType() == "tutorial") {
        fillTutorial();
    } else {
        showReward("reward1", g.reward1);
        showReward("reward2", g.reward2);
        setText("rew1_text", rewardLine(g.reward1, g.rewardVar1));
        setText("rew2_text", rewardLine(g.reward2, g.rewardVar2));
    }
}

void LevelUp::showReward(const char* holder, const std::string& rewardType) {
    auto r = clip(holder);
    if (!r) return;
    // The reward type doubles as the frame label in the holder's timeline, so a new type needs a
    // frame of that name in the art.
    r->gotoAndStop(rewardType);
    // The frame's picture names its prize with the locale's word for it.
    if (const fw::Locale* locale = fw::Locale::i()) locale->localizeScreen(*r);
}

void LevelUp::fillUnlockRoom() {
    const int id = m_grant.roomUnlocked;
    const content::RoomData* room = kit().room ? kit().room(id) : nullptr;
    setText("rew1_text", replaceAll(localeText("IDS_TAVI_LEVEL_UP_ROOM"), "[ROOM]", roomName(id)));
    auto holder = clip("doorsMc");
    const bool standAlone = room && room->isStandAlone;
    std::string error;
    // A stand-alone room brings its door in its own library, the others share "store": for id 9
    // that is "sDoor_SA_9" of "room_9" against "sDoor_9" of "store". A room the catalogue doesn't
    // know takes the shared path.
    auto door = standAlone ? fw::createLibraryClip("room_" + std::to_string(id), "sDoor_SA_" + std::to_string(id), &error)
                           : fw::createLibraryClip("store", "sDoor_" + std::to_string(id), &error);
    if (holder) {
        holder->gotoAndStop(std::string("room_1"));
        // The holder is emptied before the door is tried, so the art's own door doesn't stay when
        // the right one is missing. Mobile then falls back to a picture file, other builds log the
        // error.
        holder->removeChildren();
        if (door) {
            holder->addChild(door);
        } else if (kit().mobile && kit().loadPicture) {
            kit().loadPicture(holder, "mobile/store/store_" + std::to_string(id) + ".png", 0);
        } else {
            fw::Dev::log("Error loading LevelUp: " + error);
        }
    }
}

// Shows the tutorial's own coins and collection item in place of the level's two rewards. It also
// grants that item, so it must run once per popup.
void LevelUp::fillTutorial() {
    // Over the tutorial's own popup, the level-up goes just below its topmost child.
    auto& layer = *fw::UIManager::i()->popupContainer;
    // Children are drawn in index order, so count - 2 is the place just under the top: with 3
    // children, index 1. With a single child that would be -1, hence the first test.
    if (layer.numChildren() > 1 && content()->parent() == &layer) layer.setChildIndex(*content(), layer.numChildren() - 2);
    const auto coins = static_cast<int>(XP::i()->tutorialCoinsReward());
    setText("rew1_text", rewardLine(XP::REWARD_COINS, coins));
    showReward("reward1", XP::REWARD_COINS);
    // The second prize is the collection item drawn in "icon", so the frame meant for an ordinary
    // reward is stopped and hidden.
    if (auto r = clip("reward2")) {
        r->stop();
        r->setVisible(false);
    }
    CollectionStore* store = kit().collections;
    const int room = kit().currentRoomId ? kit().currentRoomId() : 0;
    auto items = store ? store->getItemsByRoom(room) : std::vector<CollectionItemInfo>{};
    // Without a store, or in a room with no items, the tutorial shows just the coins. Past this
    // line the store is known to be non-null.
    if (items.empty()) return;
    const CollectionItemInfo& item = items.front();
    store->add(item.key);
    track("GAME_ACHIEVEMENT", {{"level_cd", m_grant.level}, {"room_id", room}, {"achievement_id", item.key},
                               {"achievment_type", "TUTORIAL"}});
    if (auto icon = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("icon")); icon && kit().loadPicture)
        kit().loadPicture(icon, item.path, 100);
    setText("rew2_text", item.name + " " + lower(localeText("IDS_TAVI_ACHIEVEMENT")));
}

void LevelUp::brag() {
    // m_closing covers the time when the rewards are flying and the popup is still open; without
    // it a second click would post and fly them again.
    if (closed() || m_closing) return;
    if (m_grant.layout == "unlockRoom") {
        // "explicit" is true only with the box present and ticked; with no box the post still goes
        // out, as not explicit.
        if (kit().post) kit().post("unlockRoom", {{"room", m_grant.roomUnlocked}, {"explicit", m_share && m_share->isChecked()}});
    } else if (kit().mobile && !(kit().socialConnected && kit().socialConnected())) {
        // A guest has no account to post to: the level goes unposted.
    } else if (kit().post) {
        kit().post("reachLevel", {{"level", m_grant.level}, {"explicit", true}});
    }
    finish();
}

void LevelUp::skip() {
    if (closed() || m_closing) return;
    // Skipping posts the level even when a room was unlocked, and marks it as not explicit.
    if (kit().post) kit().post("reachLevel", {{"level", m_grant.level}, {"explicit", false}});
    if (kit().mobile && !kit().amazon && kit().contentPlacement) {
        // The placement may end long after the popup is gone, so its callback holds a weak
        // pointer. On mobile the finish() below closes at once without flying, so a late callback
        // finds the popup expired or already closed, which close() tolerates.
        std::weak_ptr<LevelUp> self = std::static_pointer_cast<LevelUp>(shared_from_this());
        kit().contentPlacement(placementFor(m_grant.layout, m_grant.roomUnlocked), [self] {
            if (auto popup = self.lock()) popup->close();
        });
    }
    finish();
}

void LevelUp::finish() {
    // Flying is for builds other than mobile and needs an amount to fly; an unlocked room alone
    // closes straight away. On the flying path close() waits for FlyReward's callback.
    if (!kit().mobile && (m_grant.coins > 0 || m_grant.tickets > 0 || m_grant.powerUps > 0)) {
        m_closing = true;
        std::weak_ptr<LevelUp> self = std::static_pointer_cast<LevelUp>(shared_from_this());
        fw::UIManager::i()->addPopUpScreen(fw::create<fw::FlyReward>(m_grant.coins, m_grant.tickets, m_grant.powerUps, [self] {
            if (auto popup = self.lock()) popup->close();
        }));
        return;
    }
    close();
}

void LevelUp::close() {
    // closed() turns true only in leave(), at the very end, so m_done is what stops a callback
    // below from closing the popup a second time.
    if (closed() || m_done) {
        svc::TransWatch::end(m_entry, "successful", " !m_content");
        return;
    }
    m_done = true;
    if (kit().refreshTopBar) kit().refreshTopBar();
    // The amounts are spent, so grant() reports zeros to the callbacks below and to any later
    // reader; level, reward types and layout stay.
    m_grant.coins = m_grant.tickets = m_grant.powerUps = 0;
    svc::TransWatch::end(m_entry, "successful");
    // The callback is taken out before it runs, and the member nulled because a moved-from
    // std::function has no defined content.
    auto callback = std::move(m_callBack);
    m_callBack = nullptr;
    // A callback may drop the last outside reference to the popup; this one keeps it alive until
    // leave() has returned.
    auto keep = shared_from_this();
    if (callback) callback();
    // Read after the owner's callback: the tutorial's summary step sets it there.
    auto extra = std::move(closeCallBack);
    closeCallBack = nullptr;
    if (extra) extra();
    leave();
}

void LevelUp::destroy() {
    // The checkbox is released before the base tears down the screen it was created on.
    m_share.reset();
    RewardPopup::destroy();
}

} // namespace eco
