/*
 * Holds sounds and hands out their samples, decoding those kept as files on demand and dropping
 * the least recently used beyond a shared byte budget. Playing, extracting and first measuring
 * such a sound go through samples(), which decodes under the sound's own mutex and then has used()
 * reorder and trim the process-wide list. Where both mutexes are held, a sound's decoding mutex is
 * taken first and the list's second.
 */
#include "runtime/sound/Sound.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/core/DebugOut.h"
#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/SoundDecoder.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

namespace {

std::shared_ptr<const std::vector<float>> noSamples() { return std::make_shared<const std::vector<float>>(); }

// About seven of the longest in-room sounds, fifteen ball calls: a room plays
// a few at a time, and one decodes again well within a frame.
constexpr std::size_t kDecodedBudget = 1024 * 1024;

} // namespace

// The sounds kept as their files whose samples are in memory, oldest first.
struct Sound::Recent {
    struct Entry {
        // Compared, never dereferenced: forget() runs from ~Data, when the weak pointer can no
        // longer be locked.
        const Data* key;
        std::weak_ptr<Data> data;
        std::size_t bytes;
    };
    std::mutex lock;
    std::vector<Entry> order;
    std::size_t bytes = 0;
    std::size_t budget = kDecodedBudget;
};

Sound::Recent& Sound::recent() {
    // Never destroyed: sounds held by other statics may go after it.
    static Recent* const r = new Recent;
    return *r;
}

// Otherwise the bytes would stay counted and a later Data at the same address would match the
// stale entry.
Sound::Data::~Data() { forget(this); }

void Sound::forget(const Data* data) {
    Recent& r = recent();
    std::lock_guard lock(r.lock);
    for (auto it = r.order.begin(); it != r.order.end(); ++it) {
        if (it->key != data) continue;
        r.bytes -= it->bytes;
        r.order.erase(it);
        return;
    }
}

void Sound::used(const std::shared_ptr<Data>& data, std::size_t bytes) {
    Recent& r = recent();
    // Outlives the lock below: if one of these is the last reference, ~Data calls forget(), which
    // takes the same non-recursive mutex.
    std::vector<std::shared_ptr<Data>> older;
    {
        std::lock_guard lock(r.lock);
        const auto it = std::find_if(r.order.begin(), r.order.end(), [&](const Recent::Entry& e) { return e.key == data.get(); });
        if (it != r.order.end()) {
            if (it + 1 == r.order.end()) return;
            Recent::Entry entry = *it;
            r.order.erase(it);
            r.order.push_back(std::move(entry));
        } else {
            r.order.push_back({data.get(), data, bytes});
            r.bytes += bytes;
        }
        // With a budget of 2.5 B, a third sound of B bytes brings the total to 3 B, the front one
        // goes and 2 B remain. The size test spares the newest entry even when it alone is over
        // the budget.
        while (r.bytes > r.budget && r.order.size() > 1) {
            if (auto held = r.order.front().data.lock()) older.push_back(std::move(held));
            r.bytes -= r.order.front().bytes;
            r.order.erase(r.order.begin());
        }
    }
    for (const auto& old : older) {
        // Taken only once the list's mutex is free: releaseSamples() locks in the order decoding,
        // then list, and the reverse order could deadlock with it.
        std::lock_guard lock(old->decoding);
        // Used again meanwhile (on another thread), it is recent again.
        Recent& again = recent();
        std::lock_guard listed(again.lock);
        if (std::none_of(again.order.begin(), again.order.end(), [&](const Recent::Entry& e) { return e.key == old.get(); }))
            old->samples = nullptr;
    }
}

// Lowering the budget frees nothing by itself; used() applies it when it next adds or moves an
// entry.
std::size_t Sound::setDecodedBudget(std::size_t bytes) {
    Recent& r = recent();
    std::lock_guard lock(r.lock);
    return std::exchange(r.budget, bytes);
}

std::size_t Sound::decodedBytes() {
    Recent& r = recent();
    std::lock_guard lock(r.lock);
    return r.bytes;
}

Sound::Sound() : m_data(std::make_shared<Data>()) { m_data->samples = noSamples(); }

Sound::Sound(std::vector<float> interleaved) : m_data(std::make_shared<Data>()) {
    // Integer division drops an odd value: 7 floats become 7 / 2 * 2 = 6, three whole frames.
    interleaved.resize(interleaved.size() / audio::kChannels * audio::kChannels);
    m_data->samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
}

Sound Sound::encoded(std::vector<std::uint8_t> file) {
    Sound sound;
    // Null means not decoded yet, unlike the empty vector from the constructor, which is a decoded
    // silence.
    sound.m_data->samples = nullptr;
    sound.m_data->file = std::move(file);
    return sound;
}

bool Sound::isDecoded() const {
    std::lock_guard lock(m_data->decoding);
    return m_data->samples != nullptr;
}

bool Sound::releaseSamples() const {
    Data& data = *m_data;
    std::lock_guard lock(data.decoding);
    if (data.file.empty() || !data.samples) return false;
    data.samples = nullptr;
    forget(&data);
    return true;
}

std::shared_ptr<const std::vector<float>> Sound::samples() const {
    Data& data = *m_data;
    std::shared_ptr<const std::vector<float>> held;
    {
        // Held through the decoding, so threads asking at once wait and share one result.
        std::lock_guard lock(data.decoding);
        if (data.file.empty()) return data.samples; // made from samples, or silent for good
        if (!data.samples) {
            try {
                data.samples = decodeSound(data.file).samples();
            } catch (const SoundError& e) {
                debugOut(std::string("a sound does not decode and stays silent: ") + e.what());
                // Decoding it again would fail again: the file goes, the silence stays.
                data.samples = noSamples();
                // The swap frees the storage, which clear() would keep. With the file empty, later
                // calls take the early return above and the sound stays off the recent list.
                std::vector<std::uint8_t>().swap(data.file);
            }
            data.frames = data.samples->size() / audio::kChannels;
            data.measured = true;
        }
        held = data.samples;
        if (data.file.empty()) return held;
    }
    // Called with the decoding mutex released, because used() locks other sounds' mutexes and two
    // threads trimming each other's sound would deadlock. `held` keeps the samples alive if they
    // are let go meanwhile.
    used(m_data, held->size() * sizeof(float));
    return held;
}

std::size_t Sound::frames() const {
    {
        std::lock_guard lock(m_data->decoding);
        if (m_data->measured) return m_data->frames;
        if (m_data->samples) return m_data->samples->size() / audio::kChannels;
    }
    return samples()->size() / audio::kChannels;
}

double Sound::lengthMs() const { return audio::framesToMs(static_cast<double>(frames())); }

std::size_t Sound::extract(std::vector<float>& target, std::size_t count, std::size_t startFrame) const {
    const auto held = samples();
    const std::vector<float>& all = *held;
    // Also keeps the subtraction below from wrapping around. A start of 100 with a count of 10
    // copies floats 200 to 219.
    if (startFrame >= frames()) return 0;
    const std::size_t n = std::min(count, frames() - startFrame);
    const auto first = all.begin() + static_cast<std::ptrdiff_t>(startFrame * audio::kChannels);
    target.insert(target.end(), first, first + static_cast<std::ptrdiff_t>(n * audio::kChannels));
    return n;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    // Asked first, so that without a backend nothing is decoded.
    auto backend = SoundMixer::backend();
    if (!backend) return nullptr;
    PlayRequest request;
    request.samples = samples();
    request.startMs = startMs;
    request.loops = loops;
    request.transform = transform;
    auto channel = backend->play(std::move(request));
    if (channel) {
        // Weeding out finished channels here keeps the shared list from growing with every play.
        std::erase_if(*m_channels, [](const std::weak_ptr<SoundChannel>& c) {
            auto held = c.lock();
            return !held || !held->isPlaying();
        });
        m_channels->push_back(channel);
    }
    return channel;
}

void Sound::stopChannels() const {
    // The list is taken out first, so a play started while stop() runs cannot disturb this loop.
    const auto channels = std::move(*m_channels);
    m_channels->clear();
    for (const auto& weak : channels)
        if (auto channel = weak.lock()) channel->stop();
}

} // namespace rt
