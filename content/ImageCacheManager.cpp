/*
 * Answers a picture's URL with its local file once that is stored, and with the URL itself until
 * then, while a background download fills the folder. The file name comes from the URL alone, so
 * no index is kept. init checks the wipe time held in the player save and empties the folder when
 * it is too old.
 */
#include "content/ImageCacheManager.h"

#include <cmath>

#include "framework/dev/Dev.h"
#include "runtime/data/Crypto.h"

namespace content {

ImageCacheManager::ImageCacheManager(RetryingDownloads& downloads, const rt::AppStorage& storage)
    : m_downloads(downloads), m_storage(storage) {}

void ImageCacheManager::init(SaveAttributes& save, std::int64_t todayMidnight) {
    auto record = save.get("imageChache");
    std::int64_t saveTime = 0;
    if (record.is_object() && record.contains("saveTime")) {
        // A stored time that is no whole number of seconds in range reads as
        // never wiped (converting it would be undefined).
        const auto& stored = record["saveTime"];
        if (stored.is_number_integer()) {
            saveTime = stored.get<std::int64_t>();
        } else if (stored.is_number_float()) {
            const double value = stored.get<double>();
            if (std::isfinite(value) && std::fabs(value) < 9.0e15) saveTime = static_cast<std::int64_t>(value);
        }
    }
    auto limit = static_cast<std::int32_t>(saveTime + kWipeAfterSeconds);
    // Exactly 30 days still keeps the pictures: a wipe at 0 gives a limit of 2592000, and only a
    // later midnight goes on.
    if (todayMidnight <= limit) return;
    if (auto names = m_storage.list(std::string_view(kFolder).substr(0, std::string_view(kFolder).size() - 1)); names.ok())
        for (const auto& n : *names.value) (void)m_storage.remove(std::string(kFolder) + n);
    if (!record.is_object()) record = nlohmann::json::object();
    record["saveTime"] = todayMidnight;
    save.set("imageChache", record);
    save.save();
}

std::string ImageCacheManager::getImageByURL(const std::string& url) {
    std::string name = kFolder + rt::md5Hex(url);
    if (m_storage.exists(name)) {
        if (auto resolved = m_storage.resolve(name); resolved.ok()) return "file://" + resolved.value->string();
    }
    // insert tells whether the URL was new, so repeated calls during a transfer start no second
    // one. The mark goes before the write, so a failed write can be fetched again.
    if (m_fetching.insert(url).second)
        m_downloads.start(url, {}, m_lifetime.guard([this, url, name](const rt::Bytes& bytes) {
            m_fetching.erase(url);
            if (auto status = m_storage.write(name, bytes); !status.ok())
                fw::Dev::log("image cache write failed (" + url + "): " + status.error);
        }), {});
    return url;
}

} // namespace content
