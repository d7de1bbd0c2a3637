/*
 * Turns the gift boxes of a round into prizes, credits them, and plays their opening. The drawing
 * and crediting happen in drawAndCredit() while the constructor's arguments are built, so the
 * player is paid even if the art fails to load. init() then only shows what m_draw already holds,
 * box by box, on timers tied to the popup's lifetime. close() may play a flying reward first, and
 * closeSteps() refreshes the balances on screen, reports the tickets and calls back. The gift
 * table and the optional random hooks are shared by all popups and must be set with setTable()
 * before one draws for itself.
 */
#include "economy/popups/GiftScreen.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "economy/Coins.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "framework/assets/LibraryClip.h"
#include "framework/context/AppContext.h"
#include "framework/controls/FlyReward.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
// An empty `shuffle` or `pick` means that the file's own random generator is used; filling them
// makes a draw repeatable.
struct Table {
    rt::XmlNode giftBox;
    std::function<void(std::vector<std::string>&)> shuffle;
    std::function<std::size_t(std::size_t)> pick;
};
Table& table() {
    static Table t;
    return t;
}
std::mt19937& rng() {
    static std::mt19937 r{std::random_device{}()};
    return r;
}
// The test for 0 is needed because n - 1 would wrap to the largest size. An index of 0 is then no
// valid element, so the caller must still mind an empty list.
std::size_t uniformPick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng()); }
const PopupServices& kit() { return PopupKit::i(); }
// One of the smileys the player owns, each as likely (the draw the service
// makes for its boxes); "" when it owns none.
std::string ownSmiley(Smilies& smilies) { return smilies.totalCount() > 0 ? smilies.getRandSmiley().key : ""; }
} // namespace

// Counts between two layouts take the larger one: 2 gives "three", 4 gives "five", 6 to 8 give
// "eight". 0 falls to "one".
std::string giftFrame(int n) {
    if (n <= 1) return "one";
    if (n <= 3) return "three";
    if (n <= 5) return "five";
    return "eight";
}

// Replaces all three parts together, so a call with only the gift box also drops hooks set
// earlier.
void GiftScreen::setTable(rt::XmlNode giftBox, std::function<void(std::vector<std::string>&)> shuffle,
                          std::function<std::size_t(std::size_t)> pick) {
    table() = {std::move(giftBox), std::move(shuffle), std::move(pick)};
}

GiftScreen::Drawn GiftScreen::drawAndCredit(int gifts, const std::vector<std::string>& powerUps,
                                             const std::vector<GiftPrize>& told) {
    Drawn d;
    // Built even when the boxes were told, because init() lists the pool in its log entry.
    d.pool = giftPool(table().giftBox);
    Smilies& smilies = *Smilies::i();
    if (!told.empty()) {
        // The room drew the boxes: each opens into what it was told, and the
        // service pays exactly that. A smiley box gives the smiley it was
        // told; told none (an older service), one of the player's own.
        for (const GiftPrize& box : told) {
            // Told boxes past the number shown are neither listed nor credited, so what is paid
            // matches what the player sees.
            if (static_cast<int>(d.draw.prizes.size()) >= gifts) break;
            GiftPrize prize = box;
            if (prize.kind == "tickets") d.draw.tickets += prize.amount;
            else if (prize.kind == "coins") d.draw.coins += prize.amount;
            else if (prize.kind == "powerup") ++d.draw.powerUps;
            else if (prize.kind == "smiley") {
                // The key stays empty when the player owns no smiley, and credit() then adds none
                // for this box.
                if (prize.key.empty()) prize.key = ownSmiley(smilies);
                ++d.draw.smileys;
            }
            d.draw.prizes.push_back(std::move(prize));
        }
        credit(d.draw);
        return d;
    }
    if (table().shuffle) table().shuffle(d.pool);
    else std::shuffle(d.pool.begin(), d.pool.end(), rng());
    auto pick = table().pick ? table().pick : std::function<std::size_t(std::size_t)>(uniformPick);

    GiftRules rules;
    const int roomId = kit().currentRoomId ? kit().currentRoomId() : 0;
    if (const content::RoomData* room = kit().room ? kit().room(roomId) : nullptr) {
        rules.giftPowerUp = room->giftPowerUp;
        rules.roomType = room->type;
        // The room's last reward row is handed to the draw; a room without rows leaves the
        // defaults of GiftRules in place.
        if (!room->rankRewards.empty()) {
            rules.lastRowTickets = room->rankRewards.back().tickets;
            rules.lastRowCoins = room->rankRewards.back().coins;
        }
    }
    // Overrides the type from the room data, so it has to come after that block.
    if (kit().currentRoomType) rules.roomType = kit().currentRoomType();
    // Only the power-ups the room drew are paid: no more of them, and of
    // their kinds, in the order they were drawn.
    rules.giftPowerUp = std::min(rules.giftPowerUp, static_cast<int>(powerUps.size()));
    rules.ownsSmiley = smilies.totalCount() > 0;
    // Lives outside the lambda so that each power-up box takes the next told kind: with two told,
    // calls one and two get them and a third would get SINGLE_COVER.
    std::size_t next = 0;
    d.draw = drawGifts(
        gifts, d.pool, rules, pick, [&smilies] { return ownSmiley(smilies); },
        [&powerUps, &next] { return next < powerUps.size() ? powerUps[next++] : std::string(PowerUps::SINGLE_COVER); });
    credit(d.draw);
    return d;
}

// Power-ups and smileys are credited prize by prize, since each has its own key; coins and tickets
// go in once as totals. It must run once per popup, as nothing here notices a repeat.
void GiftScreen::credit(const GiftDraw& draw) {
    Smilies& smilies = *Smilies::i();
    for (const GiftPrize& prize : draw.prizes) {
        if (prize.kind == "smiley" && !prize.key.empty()) smilies.add(prize.key);
        if (prize.kind == "powerup") PowerUps::i()->add(prize.key);
    }
    if (draw.coins > 0) Coins::i()->addCoins(draw.coins, Coins::GIFT, false);
    if (draw.tickets > 0) {
        Tickets& tickets = *Tickets::i();
        // The new balance is set as a sum, and the gain is logged separately on the next line.
        tickets.setTickets(tickets.tickets() + draw.tickets);
        tickets.log("Gift ", draw.tickets);
    }
}

namespace {
// The boxes shown: every box found, but no more than the room told of.
int shownBoxes(int gifts, const std::vector<GiftPrize>& told) {
    const int found = std::clamp(gifts, 0, 8);
    return told.empty() ? found : std::min(found, static_cast<int>(told.size()));
}
} // namespace

// The same capped count goes to both the draw and the popup, so there is never a prize without a
// slot for it among the told boxes.
GiftScreen::GiftScreen(int gifts, std::function<void()> callback, bool, bool, std::vector<std::string> powerUps,
                       std::vector<GiftPrize> told)
    : GiftScreen(shownBoxes(gifts, told), drawAndCredit(shownBoxes(gifts, told), powerUps, told), std::move(callback)) {}

// `drawn` is a copy of its own that popupArt() can write the error into; the base runs first, so
// m_artError receives the finished text.
GiftScreen::GiftScreen(int gifts, Drawn drawn, std::function<void()> callback)
    : RewardPopup(popupArt("ui_extras", "giftScreen", &drawn.artError)), m_boxes(gifts), m_pool(std::move(drawn.pool)),
      m_draw(std::move(drawn.draw)), m_callBack(std::move(callback)), m_artError(std::move(drawn.artError)) {}

void GiftScreen::init() {
    RewardPopup::init();
    if (!content()) {
        // The prizes are credited already; the chain goes on without the popup.
        fw::Dev::log("Error loading Gift popup: " + m_artError);
        if (kit().assetFail) kit().assetFail("Error loading Gift popup", 5000);
        closeSteps();
        return;
    }
    std::string extra = "Gifts: " + std::to_string(m_boxes) + ",";
    for (const auto& entry : m_pool) extra += entry + ",";
    extra += " SM: " + std::to_string(Smilies::i()->totalCount()) + " PU: " + std::to_string(PowerUps::i()->totalCount());
    m_entry = svc::TransWatch::begin("Gift Screen", extra);
    addButton("closeBtn", [this](rt::Event&) { close(); });
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(content())) mc->gotoAndStop(giftFrame(m_boxes));
    // All eight slots are hidden first; showPrize() brings back only those that hold a prize.
    for (int slot = 1; slot <= 8; ++slot)
        if (auto box = child("gift" + std::to_string(slot))) box->setVisible(false);
    setText("text", localeText("IDS_TAVI_GIFT_SCREEN"));
    setText("description", m_boxes == 1 ? localeText("IDS_TAVI_GIFT_SCREEN_ONE")
                                        : replaceAll(localeText("IDS_TAVI_GIFT_SCREEN_PLURAL"), "$X", std::to_string(m_boxes)));
    auto& tweener = fw::AppContext::current("the gift box popup").tweener();
    for (std::size_t i = 0; i < m_draw.prizes.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        showPrize(slot, m_draw.prizes[i]);
        // Every box is visible from the start and only the opening is staggered: slot 1 after 0 s,
        // slot 2 after 0.7 s, slot 8 after 4.9 s.
        tweener.delayedCall(OPEN_STEP_S * static_cast<double>(i), [this, slot] {
            auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("gift" + std::to_string(slot)));
            auto open = box ? box->getChildByNameAs<rt::MovieClip>("openGift") : nullptr;
            if (!open) return;
            if (auto mc = open->getChildByNameAs<rt::MovieClip>("mc")) mc->gotoAndPlay(1);
            open->gotoAndPlay(1);
            // The box opens once and stays open.
            std::weak_ptr<rt::MovieClip> opening = open;
            // A clip of 20 frames is stopped after 19, on its last frame, before it can loop. The
            // minimum of 1 keeps a one-frame clip from asking for a delay of 0.
            fw::AppContext::current("the gift box popup")
                .tweener()
                .delayedCallFrames(std::max(1, open->totalFrames() - 1), [opening] {
                    auto clip = opening.lock();
                    if (!clip) return;
                    clip->gotoAndStop(clip->totalFrames());
                    if (auto mc = clip->getChildByNameAs<rt::MovieClip>("mc")) mc->gotoAndStop(mc->totalFrames());
                }, rt::TweenTarget(lifetime()));
        }, rt::TweenTarget(lifetime()));
    }
}

// Puts one closed box on its first frame and fills it with its prize. Each nested clip is looked
// up with a test, so art that lacks a part still shows the rest.
void GiftScreen::showPrize(int slot, const GiftPrize& prize) {
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("gift" + std::to_string(slot)));
    if (!box) return;
    auto open = box->getChildByNameAs<rt::MovieClip>("openGift");
    auto mc = open ? open->getChildByNameAs<rt::MovieClip>("mc") : nullptr;
    if (open) open->gotoAndStop(1);
    if (mc) {
        mc->gotoAndStop(1);
        auto icons = mc->getChildByNameAs<rt::MovieClip>("icons");
        if (icons) {
            // The kind doubles as the frame label of the icon, so the art's labels must match the
            // kinds used in the draw.
            icons->gotoAndStop(prize.kind);
            if (auto holder = icons->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder")) {
                // Clears whatever picture the art or an earlier prize left in the holder.
                holder->removeChildren();
                if (prize.kind == "smiley") {
                    if (auto pic = fw::createLibraryClip("store", prize.key)) {
                        pic->setWidth(38);
                        pic->setHeight(38);
                        holder->addChild(pic);
                    }
                } else if (prize.kind == "powerup" && kit().loadPicture) {
                    kit().loadPicture(holder, "content/facebook/powerUp/" + prize.key + ".png", 38);
                }
            }
        }
        // Looked up with at(), which throws for a missing key, so a new kind of prize needs an
        // entry here as well as an icon frame.
        static const std::map<std::string, std::string> names = {
            {"tickets", "tickets"}, {"coins", "coins"}, {"smiley", "Smiley"}, {"powerup", "power-Up"}};
        if (auto value = mc->getChildByNameAs<rt::DisplayObjectContainer>("valueMc")) {
            auto count = value->getChildByNameAs<rt::TextField>("countTxt");
            auto name = value->getChildByNameAs<rt::TextField>("nameTxt");
            if (count) count->setText(std::to_string(prize.amount));
            if (name) name->setText(" " + names.at(prize.kind));
        }
    }
    box->setVisible(true);
}

// m_closing stops a second press while the flying reward plays, when closed() is still false. A
// draw of nothing but smileys has nothing to fly and closes directly, as does mobile.
void GiftScreen::close() {
    if (closed() || m_closing) return;
    m_closing = true;
    if (!kit().mobile && (m_draw.coins > 0 || m_draw.tickets > 0 || m_draw.powerUps > 0)) {
        // Weak, so the flying reward does not keep the popup alive; if it is gone by then, the
        // steps are skipped.
        std::weak_ptr<GiftScreen> self = std::static_pointer_cast<GiftScreen>(shared_from_this());
        fw::UIManager::i()->addPopUpScreen(fw::create<fw::FlyReward>(m_draw.coins, m_draw.tickets, m_draw.powerUps, [self] {
            if (auto popup = self.lock()) popup->closeSteps();
        }));
        return;
    }
    closeSteps();
}

void GiftScreen::closeSteps() {
    if (closed()) return;
    svc::TransWatch::end(m_entry, "successful",
                         " -> SM: " + std::to_string(Smilies::i()->totalCount()) +
                             " PU: " + std::to_string(PowerUps::i()->totalCount()));
    Coins::i()->updateView(true);
    if (kit().refreshTopBar) kit().refreshTopBar();
    if (m_draw.tickets > 0 && kit().track) {
        const int room = kit().currentRoomId ? kit().currentRoomId() : 0;
        kit().track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "gift"}, {"value", m_draw.tickets},
                                      {"level", room}, {"data", nlohmann::json{{"xp", XP::i()->level()}}.dump()}});
    }
    // Cleared after the report above has read the tickets. The list of prizes is left as it is, so
    // draw() still tells what the boxes held but no longer their totals.
    m_draw.coins = m_draw.tickets = m_draw.powerUps = 0;
    finishWith(m_callBack);
}

} // namespace eco
