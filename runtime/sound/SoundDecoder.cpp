/*
 * Turns the bytes of a sound file into a Sound. After checkSize(), isWav() picks the route: WAV is
 * read by SDL alone, anything else by SDL_mixer under the device lock, and both end in convert(),
 * which brings the samples to the common layout. decodeSoundWhenPlayed() only checks a WAV and
 * keeps its bytes, which Sound::samples() later passes to decodeSound().
 */
#include "runtime/sound/SoundDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/MixerDevice.h"

namespace rt {

namespace {

// Larger files are refused rather than read: no sound of the game comes near.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
// About twelve minutes of decoded sound: more would only be a broken or hostile file.
constexpr double kMaxDecodedBytes = 256.0 * 1024 * 1024;

bool isWav(std::span<const std::uint8_t> bytes) {
    // Bytes 4 to 7 hold the RIFF size and are not compared; a RIFF file of another kind goes to
    // the mixer.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// Converts any SDL sample layout to ours, in one pass over the whole buffer.
std::vector<float> convert(const std::uint8_t* data, std::size_t size, SDL_AudioFormat format, int channels, int rate) {
    SDL_AudioCVT cvt;
    // Negative is an error, 0 means the layout already matches, and a positive result means a
    // conversion has to run.
    const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, audio::kChannels,
                                        audio::kSampleRate);
    if (built < 0) throw SoundError(std::string("unsupported sample layout: ") + SDL_GetError());
    // SDL converts in place, so the buffer needs len_mult times the input. 16-bit mono at 22,050
    // Hz grows eightfold, twice each for float, stereo and rate, so 4,410 bytes become about
    // 35,280. The limit is tested in floating point before the allocation, where a huge size
    // cannot overflow.
    const double grown = static_cast<double>(size) * cvt.len_mult;
    if (grown > kMaxDecodedBytes || size > static_cast<std::size_t>(INT32_MAX))
        throw SoundError("sound too long once decoded");
    std::vector<std::uint8_t> work(static_cast<std::size_t>(grown) + sizeof(float));
    std::memcpy(work.data(), data, size);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(size);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0) throw SoundError(std::string("sample conversion failed: ") + SDL_GetError());
    // SDL_ConvertAudio is what sets len_cvt, so without a conversion the input size counts.
    const std::size_t bytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : size;
    std::vector<float> out(bytes / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return out;
}

// A WAV file's samples as SDL reads them, in the file's own layout.
struct WavSamples {
    SDL_AudioSpec layout{};
    // SDL allocated the buffer, so SDL has to free it, also when convert() throws.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> buffer{nullptr, &SDL_FreeWAV};
    Uint32 length = 0;
};

WavSamples readWav(std::span<const std::uint8_t> bytes) {
    WavSamples wav;
    Uint8* buffer = nullptr;
    // The stream reads `bytes` in place, and the 1 below has SDL close it even on failure. The
    // cast to int fits because callers run checkSize() first.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav.layout, &buffer, &wav.length))
        throw SoundError(std::string("malformed WAV: ") + SDL_GetError());
    wav.buffer.reset(buffer);
    return wav;
}

Sound decodeWav(std::span<const std::uint8_t> bytes) {
    const WavSamples wav = readWav(bytes);
    return Sound(convert(wav.buffer.get(), wav.length, wav.layout.format, wav.layout.channels, wav.layout.freq));
}

// What convert() would refuse, found without converting anything.
void checkWav(std::span<const std::uint8_t> bytes) {
    const WavSamples wav = readWav(bytes);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.layout.format, wav.layout.channels, wav.layout.freq, AUDIO_F32SYS,
                          audio::kChannels, audio::kSampleRate) < 0)
        throw SoundError(std::string("unsupported sample layout: ") + SDL_GetError());
    // Has to match the limit in convert(): a WAV let through here but refused there would turn
    // silent at its first use instead of failing at load.
    if (static_cast<double>(wav.length) * cvt.len_mult > kMaxDecodedBytes) throw SoundError("sound too long once decoded");
}

void checkSize(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw SoundError("empty sound data");
    if (bytes.size() > kMaxFileBytes) throw SoundError("sound data too large");
}

Sound decodeWithMixer(std::span<const std::uint8_t> bytes) {
    // Held until return, since SDL_mixer's device is global; the chunk, declared later, is freed
    // before the lock goes.
    std::lock_guard<std::mutex> guard(mixer_device::lock());
    std::string error;
    if (!mixer_device::openForDecoding(error)) throw SoundError("no decoder available: " + error);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_LoadWAV_RW converts to the device's format and the chunk does not record it, so
    // convert() gets the layout from the device.
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) throw SoundError(std::string("unreadable sound: ") + Mix_GetError());
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> owned(chunk, &Mix_FreeChunk);
    return Sound(convert(chunk->abuf, chunk->alen, format, channels, rate));
}

} // namespace

Sound decodeSound(std::span<const std::uint8_t> bytes) {
    checkSize(bytes);
    // WAV needs no device, so it decodes the same in headless runs.
    return isWav(bytes) ? decodeWav(bytes) : decodeWithMixer(bytes);
}

Sound decodeSoundWhenPlayed(std::span<const std::uint8_t> bytes) {
    checkSize(bytes);
    if (!isWav(bytes)) return decodeWithMixer(bytes);
    checkWav(bytes);
    // The span only borrows the bytes, so the sound needs its own copy.
    return Sound::encoded(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

Sound loadSoundFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw SoundError("cannot read sound file " + path.string() + ": " + ec.message());
    if (size > kMaxFileBytes) throw SoundError("sound file too large: " + path.string());
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails too when the file did not open or has shrunk since it was measured. An empty file
    // passes here and is refused by decodeSound().
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw SoundError("cannot read sound file " + path.string());
    try {
        return decodeSound(bytes);
    } catch (const SoundError& e) {
        // decodeSound() knows no path, so it is added here.
        throw SoundError(path.string() + ": " + e.what());
    }
}

} // namespace rt
