#pragma once
// The purchase panel's tests' fake neighbours.
#include <vector>

#include "round/controls/BuyCard.h"
#include "round/engine/Room.h"

namespace buycardtest {

// A wallet, a room and a play world the panel talks to, counting what it
// is told.
struct Wallet {
    int tickets = 0;
    int refund = 0;
    int state = bingo::round::Room::STATE_WAITING;
    int balls = 0;
    bool free = false;
    std::vector<int> sent;
    int handOvers = 0, noMoney = 0;

    bingo::round::BuyCardHooks hooks() {
        bingo::round::BuyCardHooks h;
        h.balance = [this] { return tickets; };
        h.addTickets = [this](int d) { tickets += d; };
        h.recordRefund = [this](int p) { refund = p; };
        h.clearRefund = [this] { refund = 0; };
        h.sendBuy = [this](int n) { sent.push_back(n); };
        h.roomState = [this] { return state; };
        h.ballsCalled = [this] { return balls; };
        h.handOver = [this] { ++handOvers; };
        h.noMoney = [this] { ++noMoney; };
        h.tutorials.special = [this] { return free; };
        return h;
    }
};

} // namespace buycardtest
