#pragma once
// Campaign files written for one test case, beside a copy of the shipped
// campaign pictures.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace apptest {

// The case's own campaign folder (folder/crm) with the shipped pictures.
inline std::filesystem::path campaignFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path at = folder / "crm";
    fs::create_directories(at);
    fs::copy(fs::path(BINGO_DATA_DIR) / "crm" / "images", at / "images",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return at;
}

// The shipped out-of-tickets sale campaign under its own id, shown without a
// per-session limit; the caller gives it its pack and trigger.
inline nlohmann::json shippedSaleCampaign(const std::string& id) {
    std::ifstream in(std::filesystem::path(BINGO_DATA_DIR) / "crm" / "campaigns.json");
    nlohmann::json sale = nlohmann::json::parse(in)["triggers"]["OUT_OF_TICKETS"][0];
    sale["_id"] = id;
    sale.erase("timesPerSession");
    return sale;
}

} // namespace apptest
