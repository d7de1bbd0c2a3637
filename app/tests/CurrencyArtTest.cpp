// A player tells tickets from coins by their picture, so each currency has
// one picture wherever a screen shows it: the lobby's top bar, the room's
// profile box, the store's packs, the card prices, auto mode, the round
// summary, the extra-balls offer, the tournament board, the daily bonus, the
// winners board, the reward popups, the inbox and the prize wheel. Each
// place's picture is compared with the top bar's: the same fills in the same
// order and the same shape (its width over its height); a picture file (the
// wheel's prizes) is drawn mostly in the top bar's first fill and holds each
// of its fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace {

struct CurrencyPlace {
    const char* what;
    const char* library;  // under the data folder
    const char* className;
    const char* child;    // a path of child names below the instance, "" for the instance itself
};

struct CurrencyLook {
    std::vector<std::uint32_t> fills;
    double aspect = 0;
    std::string describe() const {
        std::ostringstream s;
        s << "fills";
        for (std::uint32_t c : fills) s << " #" << std::hex << c << std::dec;
        s << ", width / height " << aspect;
        return s.str();
    }
};

void currencyFills(const rt::DisplayObject& o, std::vector<std::uint32_t>& out) {
    const rt::Graphics* g = nullptr;
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) g = &shape->graphics();
    else if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o)) g = &sprite->graphics();
    if (g)
        for (const auto& part : g->parts())
            if (part.fill)
                if (const auto* solid = std::get_if<rt::SolidFill>(&*part.fill))
                    if (out.empty() || out.back() != solid->color) out.push_back(solid->color);
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (int i = 0; i < box->numChildren(); ++i) currencyFills(*box->getChildAt(i), out);
}

// The look of a place's picture, or an empty look with the reason in error.
CurrencyLook currencyLookOf(const CurrencyPlace& place, std::string& error) {
    auto loaded = rt::AssetLibrary::loadFile(std::string(BINGO_DATA_DIR) + "/" + place.library + "/library.xml");
    if (!loaded.ok()) {
        error = loaded.error;
        return {};
    }
    std::shared_ptr<rt::DisplayObject> at = loaded.library->createInstance(place.className);
    std::string path = place.child;
    while (at && !path.empty()) {
        const auto dot = path.find('.');
        const std::string name = path.substr(0, dot);
        path = dot == std::string::npos ? "" : path.substr(dot + 1);
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
        at = box ? box->getChildByName(name) : nullptr;
    }
    if (!at) {
        error = std::string("no ") + place.className + " " + place.child;
        return {};
    }
    CurrencyLook look;
    currencyFills(*at, look.fills);
    const rt::Rect r = at->getBounds(at.get());
    look.aspect = r.height > 0 ? r.width / r.height : 0;
    return look;
}

void expectOneLook(const std::vector<CurrencyPlace>& places) {
    std::string error;
    const CurrencyLook first = currencyLookOf(places.front(), error);
    ASSERT_FALSE(first.fills.empty()) << places.front().what << ": " << error;
    for (const CurrencyPlace& place : places) {
        SCOPED_TRACE(place.what);
        const CurrencyLook look = currencyLookOf(place, error);
        ASSERT_FALSE(look.fills.empty()) << error;
        EXPECT_EQ(look.fills, first.fills) << look.describe() << " where " << places.front().what << " has "
                                           << first.describe();
        EXPECT_NEAR(look.aspect, first.aspect, 0.12) << look.describe() << " where " << places.front().what
                                                     << " has " << first.describe();
    }
}

TEST(CurrencyArt, EveryPlaceShowingTicketsDrawsTheSameTicket) {
    expectOneLook({
        {"the installed top bar", "swf/topbar_0", "bingoBarArt", "icon"},
        {"the web page's top bar", "content/topbar/topbar_0", "bingoBarArt", "icon"},
        {"the room's profile box", "content/ingameUI", "ProfileTicketsBar", "icon"},
        {"the store's ticket packs", "content/store", "ticketsIcon", ""},
        {"the card prices", "content/ingameUI", "OptionTicket", ""},
        {"auto mode's price", "content/ingameUI", "AutoModeTicket", ""},
        {"the round summary", "content/ingameUI", "gameResume", "ticketsIcon"},
        {"the extra-balls offer", "content/ingameUI", "LotteryBuyBtn", "ticketIcon"},
        {"the tournament board", "content/world/worldSpecial", "TicketIcon", ""},
        {"the daily bonus", "content/leaderBoard_extras", "ResumeTicketIcon", ""},
        {"the winners board's prizes", "content/ingameUI", "WinnerItem", "ticketIcon"},
        {"a gift box's tickets", "content/ui_extras", "GiftIcons", "ticketIcon"},
        {"a collection's ticket prize", "content/ui_extras", "collectionComplete", "ticketIcon"},
        {"the inbox's collected tickets", "content/messages", "InboxGettingTicket", ""},
        {"the tournament's payouts", "content/world/worldSpecial", "EntryInfo", "payTicketIcon"},
        {"a gift of tickets to friends", "content/gift", "GiftChoiceTickets", "icon"},
        {"the starter pack's tickets", "content/ui_extras", "starter_pack", "tickets_nIcon"},
        {"the cross-promotion's prize", "content/ui_extras", "cross_promotion", "offer1.holder_prize1"},
        {"a room's ticket bonus in the profile", "content/profile", "TicketBadge", "ticket"},
        {"a pet's ticket reward in the profile", "content/profile", "TicketsBox", "ticket"},
    });
}

// The top bar counts the bingo medals the quests pay: both show one medal.
TEST(CurrencyArt, EveryPlaceShowingBingoMedalsDrawsTheSameMedal) {
    expectOneLook({
        {"the installed top bar", "swf/topbar_0", "money_2BarArt", "icon"},
        {"the web page's top bar", "content/topbar/topbar_0", "money_2BarArt", "icon"},
        {"today's quest", "content/ui_extras", "quest_popup", "questMedal.medal"},
        {"a completed quest", "content/ui_extras", "questcompleted_popup", "questMedal.medal"},
        {"the quest's help", "content/ui_extras", "quest_information", "questMedal.medal"},
    });
}

// The power-ups a player holds and the packs the store sells show one picture.
TEST(CurrencyArt, EveryPlaceShowingPowerUpsDrawsTheSamePicture) {
    expectOneLook({
        {"the installed top bar", "swf/topbar_0", "pupBarArt", "icon"},
        {"the web page's top bar", "content/topbar/topbar_0", "pupBarArt", "icon"},
        {"the store's first power-up pack", "content/store", "puPack_1", "icon"},
        {"the store's third power-up pack", "content/store", "puPack_3", "icon"},
        {"the store's premium power-up pack", "content/store", "puPack_20", "icon"},
    });
}

TEST(CurrencyArt, EveryPlaceShowingCoinsDrawsTheSameCoin) {
    expectOneLook({
        {"the installed top bar", "swf/topbar_0", "moneyBarArt", "icon"},
        {"the web page's top bar", "content/topbar/topbar_0", "moneyBarArt", "icon"},
        {"the room's profile box", "content/ingameUI", "ProfileMoneyBar", "icon"},
        {"the store's coin packs", "content/store", "coinsIcon", ""},
        {"the round summary", "content/ingameUI", "gameResume", "coinsIcon"},
        {"the tournament board", "content/world/worldSpecial", "CoinIcon", ""},
        {"the winners board's prizes", "content/ingameUI", "WinnerItem", "coinIcon"},
        {"the tournament's payouts", "content/world/worldSpecial", "EntryInfo", "payCoinIcon"},
        {"a gift of coins to friends", "content/gift", "GiftChoiceCoins", "icon"},
        {"the starter pack's coins", "content/ui_extras", "starter_pack", "coins_nIcon"},
    });
}

// A picture file showing a currency: its most common colour is the top bar
// picture's first fill, and every fill of that picture is in it.
void expectPictureFileOf(const char* what, const CurrencyPlace& topBar, const std::string& file) {
    SCOPED_TRACE(what);
    std::string error;
    const CurrencyLook look = currencyLookOf(topBar, error);
    ASSERT_FALSE(look.fills.empty()) << error;
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/" + file, std::ios::binary);
    ASSERT_TRUE(in) << "no " << file;
    const rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const rt::DecodedImage image = rt::decodeImage(bytes, file);
    ASSERT_TRUE(image.ok()) << image.error;
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < image.bitmap->height(); ++y)
        for (int x = 0; x < image.bitmap->width(); ++x)
            if (image.bitmap->getPixel32(x, y) >> 24 == 0xFF) ++colours[image.bitmap->getPixel(x, y)];
    ASSERT_FALSE(colours.empty()) << file << " shows nothing";
    std::uint32_t most = 0;
    for (const auto& [colour, n] : colours)
        if (n > colours[most]) most = colour;
    EXPECT_EQ(most, look.fills.front() & 0xFFFFFF) << std::hex << file << " is mostly #" << most << " where the top bar's is #"
                                                   << look.fills.front();
    for (std::uint32_t fill : look.fills) EXPECT_GT(colours.count(fill & 0xFFFFFF), 0u) << std::hex << file << " lacks #" << fill;
}

TEST(CurrencyArt, ThePrizeWheelsPicturesOfTicketsAndCoinsAreTheirOnePictures) {
    expectPictureFileOf("the wheel's tickets", {"the installed top bar", "swf/topbar_0", "bingoBarArt", "icon"},
                        "content/facebook/incentiveAdRewards/tickets.png");
    expectPictureFileOf("the wheel's coins", {"the installed top bar", "swf/topbar_0", "moneyBarArt", "icon"},
                        "content/facebook/incentiveAdRewards/coin.png");
}

// A power-up's picture file (the profile's power-ups tab, its detail popup,
// a gift box's prize) is the store's disc of that power-up: mostly the
// disc's colour, with a white mark in its middle, so a power-up is told by
// the same look wherever it shows.
TEST(CurrencyArt, EachPowerUpsPictureIsItsStoreDisc) {
    for (const char* id : {"single_cover", "double_cover", "extra_color", "randomizer", "instant_win", "gift_box",
                           "double_payout", "coins_reward", "double_xp"}) {
        SCOPED_TRACE(id);
        std::string error;
        const std::string face = std::string("powerUp_") + id + "_face";
        const CurrencyLook disc = currencyLookOf({"the store's disc", "content/store", face.c_str(), ""}, error);
        ASSERT_FALSE(disc.fills.empty()) << error;
        const std::string file = std::string("content/facebook/powerUp/") + id + ".png";
        std::ifstream in(std::string(BINGO_DATA_DIR) + "/" + file, std::ios::binary);
        ASSERT_TRUE(in) << "no " << file;
        const rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const rt::DecodedImage image = rt::decodeImage(bytes, file);
        ASSERT_TRUE(image.ok()) << image.error;
        const int w = image.bitmap->width(), h = image.bitmap->height();
        double sum[3] = {0, 0, 0};
        int coloured = 0, markInMiddle = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = image.bitmap->getPixel32(x, y);
                if (p >> 24 != 0xFF) continue;
                const int c[3] = {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
                if (c[0] > 235 && c[1] > 235 && c[2] > 235) {
                    markInMiddle += std::abs(x - w / 2) < w / 4 && std::abs(y - h / 2) < h / 4;
                    continue;
                }
                ++coloured;
                for (int i = 0; i < 3; ++i) sum[i] += c[i];
            }
        ASSERT_GT(coloured, 0) << file << " shows no colour";
        const std::uint32_t want = disc.fills.front();
        const int wanted[3] = {static_cast<int>(want >> 16 & 0xFF), static_cast<int>(want >> 8 & 0xFF), static_cast<int>(want & 0xFF)};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(sum[i] / coloured, wanted[i], 32) << file << " channel " << i << " against the store's #" << std::hex << want;
        EXPECT_GT(markInMiddle, 20) << file << " has no mark in its middle";
    }
}

} // namespace
