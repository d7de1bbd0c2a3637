/*
 * Keeps the medal count inside the saved record and asks the kit to save each change. Adding reads
 * the count and passes the sum to the setter, which flags the change until the save succeeds. If
 * the save fails, the error dialog gets a retry that sets the remembered count again.
 */
#include "economy/BingoMedal.h"

#include "framework/util/NumberUtil.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
BingoMedal* s_instance = nullptr;

// A stored count read as a whole number; a value out of range (an edited or
// damaged record) is held in range rather than converted past it.
std::int64_t number(const nlohmann::json& v) {
    return v.is_number() ? fw::NumberUtil::toWholeCount(v.get<double>()) : 0;
}
} // namespace

BingoMedal::BingoMedal(EconomyKit& kit) : m_kit(kit) { s_instance = this; }
BingoMedal::~BingoMedal() {
    // An older instance destroyed late must not clear the registration of a newer one.
    if (s_instance == this) s_instance = nullptr;
}
BingoMedal* BingoMedal::i() { return s_instance; }

nlohmann::json& BingoMedal::bingoMedalObj() {
    nlohmann::json& obj = m_kit.save().getAttribute("bingoMedals", nlohmann::json::object());
    // A damaged entry is replaced in place, so the returned reference is an object inside the
    // save.
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

std::int64_t BingoMedal::bingoMedals() {
    m_remembered = number(svc::Save::getAttributeFromObject(bingoMedalObj(), "bingoMedals", 0));
    return m_remembered;
}

void BingoMedal::addBingoMedals(std::int64_t delta, Done onComplete, Failed onError) {
    setBingoMedals(bingoMedals() + delta, std::move(onComplete), std::move(onError));
}

void BingoMedal::setBingoMedals(std::int64_t value, Done onComplete, Failed onError) {
    m_remembered = value;
    nlohmann::json& obj = bingoMedalObj();
    // The old count must be read before it is overwritten below: going from 5 to 8 journals 3,
    // going from 8 to 5 journals nothing.
    const std::int64_t increase = value - number(obj.value("bingoMedals", nlohmann::json(0)));
    if (increase > 0) m_kit.journal("bingoMedals", increase);
    m_kit.setFlag(FLAG_BINGO_MEDALS);
    svc::Save::setAttributeFromObject(obj, "bingoMedals", value);
    m_kit.requestSave(
        [this, onComplete] {
            m_kit.unsetFlag(FLAG_BINGO_MEDALS);
            if (onComplete) onComplete();
        },
        [this, onComplete, onError] {
            if (onError) onError();
            m_kit.setFlag(FLAG_ERROR);
            svc::TransWatch::saveError("Error saving Bingo Medals. User should have: " + std::to_string(m_remembered));
            // The object already holds the value, so the retry finds no increase and does not
            // journal the earning twice.
            m_kit.openSavingError("bingoMedals", savingErrorMessage("bingo medals"),
                                  [this, onComplete, onError] { setBingoMedals(m_remembered, onComplete, onError); });
        });
}

} // namespace eco
