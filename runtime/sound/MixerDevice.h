#pragma once
// The one SDL mixer device of the process. It plays through the device
// backend, and it also decodes compressed sounds, which it can only do
// while open: with no playback it opens on SDL's silent driver.
#include <mutex>
#include <string>

namespace rt::mixer_device {

// Serialises opening, closing and decoding.
std::mutex& lock();

// Opens the mixer on the sound device at 44.1 kHz stereo float; false with
// the reason when no device opens. The caller holds lock().
bool openForPlayback(std::string& error);
// Closes playback. The caller holds lock().
void closePlayback();
// Makes sure the mixer is open for decoding. The caller holds lock().
bool openForDecoding(std::string& error);

} // namespace rt::mixer_device
