/*
 * Keeps the installed backend and the global volume, and forwards volume changes and stops to the
 * backend while it exists.
 */
#include "runtime/sound/SoundMixer.h"

#include <algorithm>

namespace rt {

namespace {
std::weak_ptr<AudioBackend> g_backend;
double g_volume = 1.0;
} // namespace

void SoundMixer::setBackend(const std::shared_ptr<AudioBackend>& backend) {
    g_backend = backend;
    if (backend) backend->setMasterVolume(g_volume);
}

std::shared_ptr<AudioBackend> SoundMixer::backend() { return g_backend.lock(); }

double SoundMixer::volume() { return g_volume; }

void SoundMixer::setVolume(double volume) {
    // Only the lower end is limited: -0.5 becomes 0, while 1.5 stays 1.5.
    g_volume = std::max(0.0, volume);
    if (auto b = backend()) b->setMasterVolume(g_volume);
}

void SoundMixer::stopAll() {
    if (auto b = backend()) b->stopAll();
}

} // namespace rt
