// The secure store's file: whatever it holds, opening it gives its values
// or a damaged file kept aside, and a value set afterwards reads back.
// Files go to a private folder in /dev/shm when there is one, so the syncs
// of every write stay cheap.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "runtime/data/Bytes.h"
#include "runtime/store/SecureStore.h"

namespace {

// A folder of this process, removed again when the run ends.
struct WorkFolder {
    std::filesystem::path path;
    WorkFolder() {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        path = base / ("bingo-fuzz-secure-" + std::to_string(::getpid()));
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WorkFolder work;
    const std::filesystem::path& folder = work.path;
    const std::filesystem::path file = folder / "secure.json";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    {
        rt::SecureStore store(file);
        store.getBytes("token");
        if (!store.setText("fuzz", "value")) return 0; // refused files are left as they are
    }
    rt::SecureStore reopened(file);
    if (reopened.getText("fuzz") != std::optional<std::string>("value")) __builtin_trap();
    return 0;
}
