// The game service's settings file (JSON, with its "bingo" block), read as
// the standalone service reads it at start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "standins/gameservice/service/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("bingo-fuzz-settings-" + std::to_string(::getpid()) + ".json")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    try {
        (void)gs::loadServiceSettings(path);
    } catch (const std::runtime_error&) {
        // A refused file is an answer too.
    }
    return 0;
}
