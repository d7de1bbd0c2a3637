/*
 * Books the rewards of one daub and plays the pop-up that shows them. `book` needs no clip: it
 * works out XP and coins, adds them to the compensation and returns the texts and child names to
 * show. The constructor finds the clip first, then books, fills the texts, takes the optional
 * children off and puts back the booked ones. The clip leaves its container through `finish` at
 * its end, or through the destructor if the object goes earlier.
 */
#include "round/cards/SpecialPoints.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {
bool paysPerDaub(const std::string& type) {
    return type == "tournament" || type == "blackout" || type == "blackoutSpecial";
}
void play(const DaubContext& c, const char* sound) {
    if (c.playSound) c.playSound(sound);
}
} // namespace

// An unlisted special has no effect of its own and leaves just the base rewards. Example: a
// tournament room with 10 XP per number, double XP, 5 coins per number and "coins_reward" gives 20
// XP and 5 coins, the texts "+20 Xp" and "+5coins", and the children "coinsReward", "tournament",
// "xpMc" in that order.
DaubPopUp SpecialPoints::book(const std::string& special, const DaubContext& c, Compensation& compensation) {
    DaubPopUp out;
    int xp = c.xpPerNumber;
    int coins = paysPerDaub(c.roomType) ? 1 : 0;

    if (special == "thunder" || special == "doubleThunder") {
        const bool twice = special == "doubleThunder";
        play(c, twice ? "powerup_double_rayo" : "powerup_rayo");
        if (c.addCharges) c.addCharges(twice ? 2 : 1);
        if (c.addEnergy) c.addEnergy();
        out.children.push_back(twice ? "dobleMc" : "thunderMc");
    } else if (special == "win") {
        if (c.countInstantWin) c.countInstantWin();
    } else if (special == "gift_Box") {
        play(c, "bingo_solo");
        compensation.setGifts(compensation.gifts() + 1);
        out.children.push_back("giftMc");
    } else if (special == "coins_reward") {
        play(c, "powerup_extra_coin2");
        // Replaces the one coin of tournament and blackout rooms.
        coins = c.coinsPerNumber;
        out.children.push_back("coinsReward");
    }

    if (paysPerDaub(c.roomType)) out.children.push_back("tournament");
    if (c.doubleXp) xp *= 2;
    // The tutorial books no XP and shows no XP child, but coins are handled below as in other
    // rooms.
    if (xp != 0 && c.roomType != "tutorial") {
        out.xpText = "+" + std::to_string(xp) + " Xp";
        out.xp = xp;
        out.children.push_back("xpMc");
        compensation.xp += xp;
    }
    if (coins > 0) {
        out.coinsText = "+" + std::to_string(coins) + (coins == 1 ? "coin" : "coins");
        // "coins_reward" has already listed this child; the single coin per daub has not.
        if (std::find(out.children.begin(), out.children.end(), "coinsReward") == out.children.end())
            out.children.push_back("coinsReward");
    }
    out.coins = coins;
    compensation.money += coins;
    compensation.reportDaubMoney += coins;
    return out;
}

namespace {
// Every child the booking may show; each is taken off until it is shown.
constexpr const char* kShownChildren[] = {"xpMc",     "coinsReward", "dobleMc",   "giftMc",
                                          "thunderMc", "extraXpMc",  "tournament"};

// Looks the field up three levels deep by name. If one level is missing, the text is left as it
// was.
void setText(rt::DisplayObjectContainer& clip, const char* holder, const char* inner, const char* field,
             const std::string& text) {
    auto outer = clip.getChildByNameAs<rt::DisplayObjectContainer>(holder);
    auto middle = outer ? outer->getChildByNameAs<rt::DisplayObjectContainer>(inner) : nullptr;
    if (auto t = middle ? middle->getChildByNameAs<rt::TextField>(field) : nullptr) t->setText(text);
}
} // namespace

SpecialPoints::SpecialPoints(rt::DisplayObjectContainer& container, const std::string& special, int /*cardNumber*/,
                             double x, double y, Compensation& compensation, SpecialPointsSetup setup, bool scale) {
    try {
        if (fw::LibraryClass made = fw::Assets::getLibraryClass(setup.library, CLIP))
            m_clip = std::dynamic_pointer_cast<rt::MovieClip>(made.create());
    } catch (const fw::AssetsError&) {
        // No library loaded: the same as a missing clip.
    }
    // A missing library, a missing class and a clip of another type all end here.
    if (!m_clip) {
        if (setup.assetFailure) setup.assetFailure(ASSET_FAILURE, ASSET_FAILURE_MS);
        return;
    }
    m_clip->setX(x);
    m_clip->setY(y);
    m_clip->setMouseEnabled(false);
    m_clip->setMouseChildren(false);
    if (scale && setup.webOrTablet && setup.cardsBought > 1) {
        // With several cards the factor is 0.5, or 0.5 + 0.5 = 1, full size, when `hdPhone` is
        // set.
        const double factor = 0.5 + (setup.hdPhone ? 0.5 : 0);
        m_clip->setScaleX(factor);
        m_clip->setScaleY(factor);
    }
    // The children must still be attached here, so that their timelines stop too and wait for
    // `playOnce`.
    fw::ClipUtil::stopAllTimelines(m_clip.get());
    m_booked = book(special, setup.daub, compensation);
    // The texts are set before the children are parked, because the lookup goes through the clip.
    setText(*m_clip, "xpMc", "xpMc", "xpTxt", m_booked.xpText);
    setText(*m_clip, "coinsReward", "coinsMc", "cointTxt", m_booked.coinsText);
    // Holds the removed children, so they survive until they are added back.
    std::vector<std::pair<std::string, std::shared_ptr<rt::DisplayObject>>> parked;
    for (const char* name : kShownChildren)
        if (auto child = m_clip->getChildByName(name)) parked.emplace_back(name, m_clip->removeChild(*child));
    container.addChild(m_clip);

    // Children go back in booking order, so later ones lie above earlier ones. "extraXpMc" is
    // parked but not put back.
    for (const std::string& name : m_booked.children)
        for (auto& [parkedName, child] : parked)
            if (parkedName == name && child && parkedName != "extraXpMc") {
                m_clip->addChild(child);
                if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) fw::ClipUtil::playOnce(clip);
                // An emptied entry can't be added twice if a name were listed again.
                child.reset();
            }
    // The guard ties the callback to `m_life`, since it captures `this`.
    fw::ClipUtil::playOnce(m_clip, m_life.guard([this](rt::MovieClip&) { finish(); }));
}

SpecialPoints::~SpecialPoints() {
    m_life.reset();
    if (m_clip) {
        fw::ClipUtil::removePlayOnceEvent(*m_clip);
        fw::ClipUtil::stopAllTimelines(m_clip.get());
        if (m_clip->parent()) m_clip->parent()->removeChild(*m_clip);
    }
}

void SpecialPoints::finish() {
    if (!m_clip) return;
    // Moving the clip out makes `content()` null at once and a second call return early, while the
    // local pointer keeps the clip alive through its own callback.
    auto clip = std::move(m_clip);
    fw::ClipUtil::removePlayOnceEvent(*clip);
    fw::ClipUtil::stopAllTimelines(clip.get());
    if (clip->parent()) clip->parent()->removeChild(*clip);
}

} // namespace bingo::round
