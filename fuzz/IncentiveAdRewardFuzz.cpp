// The ad network's reward body as the service's "/incentivAd" endpoint reads
// it, against a service table that holds one issued placement.
#include <cstddef>
#include <cstdint>
#include <string>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/IncentiveAds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gs::Database db(":memory:");
    static gs::IncentiveAds ads(db, "fuzz-secret", "place");
    static const std::int64_t nowMs = 1'700'000'000'000;
    static const bool issued = !ads.issue("mbfuzz", nowMs).placeguid.empty();
    (void)issued;
    const std::string body(reinterpret_cast<const char*>(data), size);
    (void)gs::parseIncentiveAdReward(body);
    // Without the secret no body is accepted, so nothing is ever paid.
    if (ads.receiveReward(body, nowMs).status == 200 || ads.claim("mbfuzz")) __builtin_trap();
    return 0;
}
