#pragma once
// Decodes WAV and Ogg (and the other formats the SDL mixer reads) into a
// Sound at 44.1 kHz stereo float. Bad input is a SoundError, never a crash.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "runtime/sound/Sound.h"

namespace rt {

class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Sound decodeSound(std::span<const std::uint8_t> bytes);
// The same sound, decoded when first played: a WAV file is checked now
// (its header, its sample layout, its size once decoded), so bytes that
// would not decode are refused here as decodeSound refuses them, and kept
// encoded; another format, which can only be checked by decoding it, is
// decoded now.
Sound decodeSoundWhenPlayed(std::span<const std::uint8_t> bytes);
// Reads and decodes a sound file; the caller confines the path.
Sound loadSoundFile(const std::filesystem::path& path);

} // namespace rt
