/*
 * Checks a spin answer field by field and turns it into a DailySpinAnswer, or into none with a
 * reason.
 */
#include "bonus/DailySpinAnswer.h"

namespace bonus {

namespace {

constexpr std::size_t kSpinAnswerFields = 5;

std::optional<DailySpinAnswer> spinAnswerRefused(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<DailySpinAnswer> readDailySpinAnswer(const gs::Message& m, std::size_t wheelPrizes, std::string* why) {
    const auto request = m.stringAt(0), status = m.stringAt(1);
    const auto prize = m.intAt(2), coins = m.intAt(3), balance = m.intAt(4);
    if (m.size() != kSpinAnswerFields || !request || !status || !prize || !coins || !balance)
        return spinAnswerRefused(why, "the answer has the wrong fields");
    if (*status != "paid" && *status != "refused") return spinAnswerRefused(why, "no spin is \"" + *status + "\"");
    if (*balance < 0) return spinAnswerRefused(why, "a negative balance");
    DailySpinAnswer a;
    a.balance = *balance;
    // A refused spin carries just the balance; its prize and coins are not judged.
    if (*status == "refused") return a;
    if (*coins < 0) return spinAnswerRefused(why, "a negative prize");
    a.paid = true;
    a.coins = *coins;
    // With 10 prizes, position 9 is the last on the wheel. For 10 or -1 the answer is still
    // returned as paid, with its coins and balance, though `why` is filled too.
    if (*prize < 0 || static_cast<std::size_t>(*prize) >= wheelPrizes) {
        if (why) *why = "the wheel has no prize " + std::to_string(*prize);
        a.onWheel = false;
        return a;
    }
    a.prize = static_cast<std::size_t>(*prize);
    return a;
}

} // namespace bonus
