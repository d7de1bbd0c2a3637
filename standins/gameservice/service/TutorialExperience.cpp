#include "standins/gameservice/service/TutorialExperience.h"

#include <algorithm>

namespace gs {

namespace {
constexpr const char* kTutorialCause = "tutorial top-up";
} // namespace

void recordTutorialExperience(ServiceContext& context, const std::string& userId) {
    Ledger& ledger = context.ledger;
    if (ledger.recordedOnce(userId, kTutorialCause, Ledger::kXp)) return;
    auto record = context.objects.load("PlayerObjects", userId);
    const DbObject* data = record ? record->props.getObject("data") : nullptr;
    // The stored experience (the rise from none) and what already pays its rise.
    const std::int64_t reached =
        Ledger::rise(Ledger::kXp, nullptr, data) + std::max<std::int64_t>(0, ledger.allowance(userId, Ledger::kXp));
    ledger.recordOnce(userId, kTutorialCause, Ledger::kXp, context.grants.tutorialXp() - reached);
}

} // namespace gs
