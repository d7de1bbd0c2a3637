#pragma once
// The event by which a card says that its bingo has become ready.
namespace bingo::round {

struct BingoCardEvent {
    static constexpr const char* BINGO_READY = "BingoCardEvent.bingo_ready";
};

} // namespace bingo::round
