/*
 * Backs the friend caches with two files in the app storage, one for the network's friends and one
 * for the friend records. The two readers and the writer share one Files object, which lives as
 * long as any of them is held.
 */
#include "social/FriendCacheFiles.h"

#include <memory>

#include "content/FileSaver.h"
#include "social/FriendRecords.h"

namespace social {

namespace {

struct Files {
    explicit Files(rt::AppStorage s) : storage(std::move(s)) {}
    rt::AppStorage storage;
    // Built from storage, so it must stay declared after it.
    content::FileSaver saver{storage};

    std::vector<nlohmann::json> read(const char* name) const {
        // A file that fails the check or cannot be read gives an empty list, so both readers
        // return a value, never nullopt.
        if (!saver.checkFile(name)) return {};
        return saver.readFileVector(name).value_or(std::vector<nlohmann::json>{});
    }
};

} // namespace

svc::FriendCaches friendCacheFiles(rt::AppStorage storage) {
    auto files = std::make_shared<Files>(std::move(storage));
    svc::FriendCaches caches;
    caches.readFriends = [files]() -> std::optional<std::vector<svc::FbFriend>> {
        std::vector<svc::FbFriend> out;
        // Entries that are not objects are skipped, and the rest of the list is kept.
        for (const auto& e : files->read(svc::FB_FRIENDS_FILE))
            if (e.is_object()) out.push_back(fbFriendOf(e));
        return out;
    };
    caches.readRecords = [files]() -> std::optional<std::vector<svc::Friend>> {
        std::vector<svc::Friend> out;
        for (const auto& e : files->read(svc::FB_FRIENDSIO_FILE))
            if (e.is_object()) out.push_back(friendOf(e));
        return out;
    };
    caches.write = [files](const std::vector<svc::FbFriend>& entries, const std::vector<svc::Friend>& team) {
        // Both lists are converted before the first write, so a conversion that throws leaves both
        // files as they were.
        std::vector<nlohmann::json> a, b;
        for (const auto& e : entries) a.push_back(friendEntry(e));
        for (const auto& f : team) b.push_back(friendRecord(f));
        files->saver.writeFileVector(svc::FB_FRIENDS_FILE, a);
        files->saver.writeFileVector(svc::FB_FRIENDSIO_FILE, b);
    };
    return caches;
}

} // namespace social
