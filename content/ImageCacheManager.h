#pragma once
// The image cache: pictures from outside the game (profile pictures) kept
// on disk ("cachedimages/" + MD5 of the URL), emptied at the first start 30
// days or more after the last wipe.
#include <cstdint>
#include <set>
#include <string>

#include "content/RetryingDownload.h"
#include "content/SaveAttributes.h"
#include "runtime/store/AppStorage.h"

namespace content {

class ImageCacheManager {
public:
    static constexpr const char* kFolder = "cachedimages/";
    static constexpr std::int64_t kWipeAfterSeconds = 2'592'000;

    ImageCacheManager(RetryingDownloads& downloads, const rt::AppStorage& storage);

    // todayMidnight: today's UTC midnight by the server's clock, seconds.
    // The last wipe is "imageChache".saveTime in the player save.
    void init(SaveAttributes& save, std::int64_t todayMidnight);
    std::string getImageByURL(const std::string& url);

private:
    RetryingDownloads& m_downloads;
    const rt::AppStorage& m_storage;
    std::set<std::string> m_fetching;
    rt::Lifetime m_lifetime;
};

} // namespace content
