#pragma once
// The offer wall's keys are settings of this machine: the environment's
// BINGO_OFFER_WALL_APP_ID and BINGO_OFFER_WALL_SECRET_KEY, or else the
// first line of "offerwall/app.id" and "offerwall/secret.key" in the data
// home. Nothing is built in: without a setting the offer wall has no key.
#include <filesystem>

namespace bingo {

// Hands this machine's settings to the offer wall's key holder
// (tracking::TapjoyKey) for the run.
void configureOfferWallKeys(const std::filesystem::path& dataHome);

} // namespace bingo
