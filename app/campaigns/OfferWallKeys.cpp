/*
 * Reads the offer wall's two settings, each from the environment or else from a file, and hands
 * both to the key holder in one call.
 */
#include "app/campaigns/OfferWallKeys.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "tracking/InertTrackers.h"

namespace bingo {

namespace {

std::string offerWallSetting(const char* variable, const std::filesystem::path& file) {
    // A variable set to an empty value counts as unset, so the file is still read.
    if (const char* value = std::getenv(variable); value && *value) return value;
    std::ifstream in(file);
    std::string line;
    // A missing file leaves the line empty, which means no key.
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

} // namespace

void configureOfferWallKeys(const std::filesystem::path& dataHome) {
    const std::filesystem::path folder = dataHome / "offerwall";
    tracking::TapjoyKey::configure(offerWallSetting("BINGO_OFFER_WALL_APP_ID", folder / "app.id"),
                                   offerWallSetting("BINGO_OFFER_WALL_SECRET_KEY", folder / "secret.key"));
}

} // namespace bingo
