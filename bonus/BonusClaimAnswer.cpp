/*
 * Checks an answer field by field and turns it into a BonusClaimAnswer. Each failed check ends the
 * read through claimAnswerRefused(), so nothing half filled gets out.
 */
#include "bonus/BonusClaimAnswer.h"

#include "runtime/data/TextSplit.h"

namespace bonus {

namespace {

constexpr std::size_t kClaimAnswerFields = 4;

std::optional<BonusClaimAnswer> claimAnswerRefused(std::string* why, const std::string& reason) {
    // A null `why` is allowed; the reason is then dropped.
    if (why) *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<BonusClaimAnswer> readBonusClaimAnswer(const gs::Message& m, std::string_view kind, std::string* why) {
    const auto request = m.stringAt(0), status = m.stringAt(1), named = m.stringAt(2);
    const auto amount = m.intAt(3);
    // A fifth field, when there is one, names what was drawn.
    const auto drawn = m.size() == kClaimAnswerFields + 1 ? m.stringAt(kClaimAnswerFields) : std::nullopt;
    // A fifth field that is not text leaves `drawn` empty, so five fields fail here just as three
    // would.
    if ((m.size() != kClaimAnswerFields && !drawn) || !request || !status || !named || !amount)
        return claimAnswerRefused(why, "the answer has the wrong fields");
    if (*named != kind) return claimAnswerRefused(why, "the answer is for \"" + *named + "\"");
    // A refusal is a readable answer: the optional holds a value with `paid` false, while nullopt
    // means the answer could not be used.
    if (*status == "refused") return BonusClaimAnswer{};
    if (*status != "paid") return claimAnswerRefused(why, "no claim is \"" + *status + "\"");
    if (*amount < 0) return claimAnswerRefused(why, "a negative amount");
    BonusClaimAnswer paid{true, *amount, {}, {}, *request};
    if (kind == "collections") {
        // One item: its key is the whole field.
        if (drawn) paid.item = *drawn;
        // Item and amount must agree: an amount of 3 without an item fails, and so does an item
        // with amount 0.
        if (paid.item.empty() != (paid.amount == 0)) return claimAnswerRefused(why, "an item does not match the amount");
    } else if (drawn && !drawn->empty()) {
        paid.powerUps = rt::splitText(*drawn, ",");
    }
    return paid;
}

} // namespace bonus
