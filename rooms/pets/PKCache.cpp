/*
 * Loads the room's pictures and walk libraries once, one file after another, and hands out display
 * objects made from them by key. cacheStuff starts the main queue and marks the cache finished
 * when that queue ends, even if some files failed. getAsset builds an object on first demand and
 * then keeps it. The victory library has a queue of its own that starts with the first request,
 * and callers wait in a list until it is there.
 */
#include "rooms/pets/PKCache.h"

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Bitmap.h"

namespace rooms::pets {

namespace {

constexpr const char* WALK_SUFFIX = "_walk";

bool isWalk(const std::string& key) {
    // The length test must come first: for a shorter key the subtraction would wrap around and
    // compare would throw.
    return key.size() >= std::string(WALK_SUFFIX).size() &&
           key.compare(key.size() - std::string(WALK_SUFFIX).size(), std::string::npos, WALK_SUFFIX) == 0;
}

// The walk library's own class: the name of its folder.
std::string walkClass(const std::string& key) { return key.substr(std::string(PKCache::PET_FOLDER).size()); }

} // namespace

const std::vector<std::string>& PKCache::petBaseIds() {
    static const std::vector<std::string> ids = {"kitten", "puppie"};
    return ids;
}

const std::vector<std::string>& PKCache::petSuffixes() {
    static const std::vector<std::string> suffixes = {"_ingame.png", "_sad.png", WALK_SUFFIX};
    return suffixes;
}

// The keys run by kind, then number, then suffix: the ingame picture, the sad picture and the walk
// of kitten 1, then those of kitten 2. They serve both as load names and, for pictures, as paths.
std::vector<std::string> PKCache::petKeys() {
    std::vector<std::string> keys;
    for (const auto& kind : petBaseIds())
        for (int n = 1; n <= PETS_PER_KIND; ++n)
            for (const auto& suffix : petSuffixes()) keys.push_back(PET_FOLDER + kind + std::to_string(n) + suffix);
    return keys;
}

std::string PKCache::walkLibraryPath(const std::string& key) { return key + "/library.xml"; }

PKCache::PKCache(PKCacheServices services) : m_s(std::move(services)) {}

PKCache::~PKCache() = default;

void PKCache::add(const std::string& key, const std::string& path, rt::LoadKind kind) {
    rt::LoadRequest r;
    r.name = key;
    r.source = m_s.resolve ? m_s.resolve(path) : path;
    r.kind = kind;
    try {
        m_queue->add(std::move(r));
        // Reached only when the queue took the request, so refused keys are not listed as
        // requested.
        m_requested.push_back(key);
    } catch (const std::exception& e) {
        // An item the catalogue names twice, or one with no picture: passed over.
        if (m_s.log) m_s.log("pets room cache: " + key + " not loaded: " + e.what());
    }
}

void PKCache::cacheStuff() {
    // Everything was asked for at the first start: a later visit is ready at once.
    if (m_started) return;
    m_started = true;
    if (!m_s.transport) {
        if (m_s.log) m_s.log("pets room cache: nothing to load with, the room opens without it");
        // Counts as finished although nothing was loaded, so that whoever waits for the cache is
        // not held up.
        m_finished = true;
        return;
    }
    rt::LoaderQueueOptions options;
    options.name = "pkCache";
    options.maxConnections = 1; // strictly one file after another
    options.skipFailed = true;
    m_queue = std::make_unique<rt::LoaderQueue>(*m_s.transport, m_loads, options);
    // The pets' own pictures and walks are preloaded on mobile only; the catalogue items below are
    // loaded everywhere.
    if (m_s.mobile) {
        for (const auto& key : petKeys()) {
            if (isWalk(key)) add(key, walkLibraryPath(key), rt::LoadKind::Library);
            else add(key, key, rt::LoadKind::Image);
        }
    }
    if (m_s.items)
        for (const auto& item : m_s.items())
            if (!item.key.empty() && !item.path.empty()) add(item.key, item.path, rt::LoadKind::Image);
    // Both handlers are set before start, so that a queue that ends at once cannot end unnoticed.
    m_queue->onError([this](rt::LoadItem& item) {
        if (m_s.log) m_s.log("pets room cache: " + item.name() + " failed to load, passed over");
    });
    m_queue->onComplete([this] { queueFinished(); });
    m_queue->start();
}

void PKCache::queueFinished() { m_finished = true; }

std::shared_ptr<rt::DisplayObject> PKCache::makeAsset(const std::string& key) const {
    const auto item = m_loads.find(key);
    // Null covers an unknown key, a failed file and one still loading; the caller cannot tell them
    // apart.
    if (!item || !item->loaded()) return nullptr;
    std::shared_ptr<rt::DisplayObject> object;
    if (item->image()) {
        object = std::make_shared<rt::Bitmap>(item->image(), rt::PixelSnapping::Auto, true);
    } else if (item->library()) {
        // The class name is the key without the folder, for example "kitten1_walk". Only these
        // library objects get the retina scale, pictures do not.
        object = item->library()->createInstance(walkClass(key));
        if (object && m_s.retina) {
            object->setScaleX(RETINA_WALK_SCALE);
            object->setScaleY(RETINA_WALK_SCALE);
        }
    }
    return object;
}

// A null result is not stored, so a key asked for too early can still succeed on a later call.
std::shared_ptr<rt::DisplayObject> PKCache::getAsset(const std::string& key) {
    if (auto it = m_objects.find(key); it != m_objects.end()) return it->second;
    auto object = makeAsset(key);
    // One object per key: every pet of one kind shows the very same one.
    if (object) m_objects[key] = object;
    return object;
}

// Once the library is loaded, each call makes a fresh instance and hands it over at once. Before
// that the callback waits. After a failed load, or if the class cannot be made, the callback is
// never run.
void PKCache::victory(std::function<void(std::shared_ptr<rt::DisplayObject>)> ready) {
    if (!ready || m_victoryFailed) return;
    if (m_victoryQueue && m_victoryQueue->complete()) {
        const auto item = m_victoryLoads.find(VICTORY_KEY);
        if (auto object = item && item->library() ? item->library()->createInstance("victory") : nullptr)
            ready(std::move(object));
        return;
    }
    // Queued before the checks below, so that the first caller is in the list too when the load
    // ends. Later callers stop at the next line and share the running load.
    m_victoryWaiting.push_back(std::move(ready));
    if (m_victoryQueue) return;
    if (!m_s.transport) return victoryLoaded(false);
    rt::LoaderQueueOptions options;
    options.name = "pkVictory";
    options.maxConnections = 1;
    options.skipFailed = true;
    m_victoryQueue = std::make_unique<rt::LoaderQueue>(*m_s.transport, m_victoryLoads, options);
    rt::LoadRequest r;
    r.name = VICTORY_KEY;
    const std::string path = walkLibraryPath(VICTORY_KEY);
    r.source = m_s.resolve ? m_s.resolve(path) : path;
    r.kind = rt::LoadKind::Library;
    m_victoryQueue->add(std::move(r));
    m_victoryQueue->onComplete([this] {
        const auto item = m_victoryLoads.find(VICTORY_KEY);
        victoryLoaded(item && item->loaded() && item->library());
    });
    m_victoryQueue->start();
}

void PKCache::victoryLoaded(bool ok) {
    // The list is emptied before the replay because victory can add to it again. The replay also
    // needs the queue to report itself complete by now, otherwise the callbacks would go back to
    // waiting.
    auto waiting = std::move(m_victoryWaiting);
    m_victoryWaiting.clear();
    if (!ok) {
        // The failure is final: later calls return at once, and the callbacks that were waiting
        // are dropped without being run.
        m_victoryFailed = true;
        if (m_s.log) m_s.log("pets room cache: the victory library did not load; houses show no victory");
        return;
    }
    for (auto& ready : waiting) victory(std::move(ready));
}

} // namespace rooms::pets
