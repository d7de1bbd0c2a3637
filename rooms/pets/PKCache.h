#pragma once
// The puppies and kittens room's asset cache: the files its pets and houses
// take straight from memory, loaded one after another as the player enters
// the room, and kept for the rest of the run. Devices load the three files
// of each of the twelve pets (its idle and sad pictures and its walk
// library, under "mobile/pets/") and then every item picture of the room;
// the web, whose pets come from an art library of their own, loads only the
// item pictures. A file that fails is skipped (logged) and the chain goes
// on, so the room always opens; a later start loads nothing again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"

namespace rt {
class DisplayObject;
class LoadTransport;
} // namespace rt

namespace rooms::pets {

struct PKCacheItem {
    std::string key;  // the item's key: the picture's key in the cache
    std::string path; // the picture's content path
};

struct PKCacheServices {
    rt::LoadTransport* transport = nullptr;
    bool mobile = false;
    // Walk clips are drawn at 0.9 of their size with the retina setting.
    bool retina = false;
    // The address a content path is loaded from (the downloaded copy when there is one).
    std::function<std::string(const std::string& path)> resolve;
    // The pets room's items, normal and premium, in catalogue order.
    std::function<std::vector<PKCacheItem>()> items;
    std::function<void(const std::string& line)> log;
};

class PKCache {
public:
    static constexpr const char* PET_FOLDER = "mobile/pets/";
    static constexpr int PETS_PER_KIND = 6;
    static constexpr double RETINA_WALK_SCALE = 0.9;
    // The pet kinds and each pet's three files, in loading order.
    static const std::vector<std::string>& petBaseIds();
    static const std::vector<std::string>& petSuffixes();
    // Every pet file's key, in loading order ("mobile/pets/kitten1_ingame.png" first).
    static std::vector<std::string> petKeys();
    // The content path of a walk library key (its folder's library file).
    static std::string walkLibraryPath(const std::string& key);

    explicit PKCache(PKCacheServices services);
    ~PKCache();
    PKCache(const PKCache&) = delete;
    PKCache& operator=(const PKCache&) = delete;

    // Starts the chain; a later call loads nothing and keeps what is there.
    void cacheStuff();
    bool isFinished() const { return m_finished; }
    // The cached display object of the key (the same object every time), none when not loaded.
    std::shared_ptr<rt::DisplayObject> getAsset(const std::string& key);
    // A display object of its own made from the key's cached file (a picture
    // sharing the file's pixels, a fresh walk clip), none when not loaded:
    // two cards showing the same pet each keep theirs.
    std::shared_ptr<rt::DisplayObject> makeAsset(const std::string& key) const;

    // The devices' victory at the house, "mobile/pets/victory": loaded at
    // the first ask and kept; each ask gets an instance of its own once it
    // is there. A library that fails is logged once and never answers.
    static constexpr const char* VICTORY_KEY = "mobile/pets/victory";
    void victory(std::function<void(std::shared_ptr<rt::DisplayObject>)> ready);
    // The keys asked for, in order, since the start.
    const std::vector<std::string>& requested() const { return m_requested; }
    std::size_t size() const { return m_objects.size(); }

private:
    void add(const std::string& key, const std::string& path, rt::LoadKind kind);
    void queueFinished();
    void victoryLoaded(bool ok);

    PKCacheServices m_s;
    rt::LoadedItems m_loads;
    std::unique_ptr<rt::LoaderQueue> m_queue;
    std::vector<std::string> m_requested;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> m_objects;
    bool m_started = false;
    bool m_finished = false;
    rt::LoadedItems m_victoryLoads;
    std::unique_ptr<rt::LoaderQueue> m_victoryQueue;
    std::vector<std::function<void(std::shared_ptr<rt::DisplayObject>)>> m_victoryWaiting;
    bool m_victoryFailed = false;
};

} // namespace rooms::pets
