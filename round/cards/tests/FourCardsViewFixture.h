#pragma once
// The four-card view on the in-game art: the cards of one round made on any
// device, with the clock, collectibles and random source a test drives.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "InGameArtFixture.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/TextField.h"

namespace bingo::round::test {

inline constexpr const char* kFourCardNumbers =
    "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65";

class FourCardsViewTest : public InGameArtFixture {
protected:
    std::unique_ptr<FourCards> make(int count, CardDevice device, const std::string& roomType = "classic", int roomId = 1) {
        FourCardsSetup s;
        s.device = device;
        s.room.cell.type = roomType;
        s.room.cell.roomId = roomId;
        s.room.cell.mobile = device != CardDevice::Web;
        if (roomType == "pattern") s.room.patternIndex = 0;
        s.cardItem = [this](int card) { return told[static_cast<std::size_t>(card)]; };
        s.hooks.now = [this] { return clockMs; };
        s.patterns = PatternDescription::parse(R"([{"name":"column_1","daubs":"11,12,13,14,15"}])");
        return std::make_unique<FourCards>(count, std::vector<std::string>(4, kFourCardNumbers), std::move(s), collectibles,
                                           random);
    }
    std::string buttonText(const FourCardsView& view, int card) {
        auto button = view.slot(card)->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn");
        return button->getChildByNameAs<rt::TextField>("text")->text();
    }
    RoundCollectibles collectibles;
    // The service's items: the fourth card hides one, as the web's rules give it.
    std::array<std::string, 4> told{"", "", "", "shell"};
    double clockMs = 10000;
    std::mt19937_64 random{5};
};

} // namespace bingo::round::test
