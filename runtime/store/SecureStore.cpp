/*
 * Keeps named byte values in memory and in one JSON file that holds them as hex text. The
 * constructor loads the file, and load() decides whether it may be written later: a file that
 * cannot be opened, read or moved aside clears m_usable, and from then on save() refuses. Changes
 * are made to a copy of the map, saved as a whole file, and taken over only on success, so a
 * failed write leaves memory as it was.
 */
#include "runtime/store/SecureStore.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/core/DebugOut.h"
#include "runtime/data/Crypto.h"
#include "runtime/data/Json.h"
#include "runtime/store/DataHome.h"
#include "runtime/store/FileOps.h"

namespace rt {

using fileops::errnoText;
using fileops::UniqueFd;

namespace {

// A free name beside the file for keeping a damaged copy.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code ec;
    // The link itself is tested, not its target, so a dangling link also counts as taken. The
    // names tried are secure.json.corrupt, secure.json.corrupt.2, secure.json.corrupt.3 and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

} // namespace

SecureStore::SecureStore(std::filesystem::path file) : m_path(std::move(file)) { load(); }

SecureStore::SecureStore() : SecureStore(dataHome() / "secure.json") {}

void SecureStore::fail(std::string message) {
    m_error = std::move(message);
    debugOut("SecureStore: " + m_error);
}

void SecureStore::load() {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, which then
    // counts as unusable rather than as absent.
    UniqueFd fd(::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        // Only a missing file means an empty store that may be written. After other errors a file
        // may well be there, and saving would replace content that was never read.
        if (errno == ENOENT) return; // nothing stored yet
        m_usable = false;
        fail("cannot open " + m_path.string() + ": " + errnoText(errno));
        return;
    }
    struct stat st {};
    // Checked on the open descriptor, so the answer concerns the very file that is read below,
    // even if the name is changed meanwhile.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        m_usable = false;
        fail(m_path.string() + " is not a file of this user; not used");
        return;
    }
    // 077 selects the group and other bits: 0644 leaves 044 and is caught, 0600 leaves 0. Loading
    // goes on either way.
    if ((st.st_mode & 077) != 0) {
        ::fchmod(fd.get(), 0600);
        fail(m_path.string() + " was readable by others; its mode is set back to 0600");
    }
    Bytes bytes;
    if (!fileops::readAll(fd.get(), bytes)) {
        m_usable = false;
        fail("cannot read " + m_path.string() + ": " + errnoText(errno));
        return;
    }
    JsonParseResult parsed = parseJson(toText(bytes), m_path.string());
    bool good = parsed.ok() && parsed.value.is_object();
    // Filled apart from m_values, so one value that is not hex text rejects the whole file and no
    // partial set is used.
    std::map<std::string, Bytes, std::less<>> values;
    if (good) {
        for (auto& [key, value] : parsed.value.items()) {
            std::optional<Bytes> decoded = value.is_string() ? fromHex(value.get<std::string>()) : std::nullopt;
            if (!decoded) {
                good = false;
                break;
            }
            values.emplace(key, std::move(*decoded));
        }
    }
    if (good) {
        m_values = std::move(values);
        return;
    }
    std::filesystem::path aside = asideName(m_path);
    std::error_code ec;
    // Once the file is moved, m_usable stays true and the next save creates a new file under the
    // old name.
    std::filesystem::rename(m_path, aside, ec);
    if (ec) {
        m_usable = false; // keep the damaged file where it is rather than overwrite it
        fail(m_path.string() + " is damaged and could not be moved aside: " + ec.message());
    } else {
        fail(m_path.string() + " is damaged; kept as " + aside.string() + ", starting empty");
    }
}

bool SecureStore::save(const std::map<std::string, Bytes, std::less<>>& values) {
    if (!m_usable) {
        fail("not writing " + m_path.string() + ": the file there is not usable");
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = toHex(value);
    std::error_code ec;
    std::filesystem::path folder = m_path.parent_path();
    // A bare file name has no parent path, and opening an empty path would fail.
    if (folder.empty()) folder = ".";
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        fail("cannot open " + folder.string() + ": " + errnoText(errno));
        return false;
    }
    // With the default handler dump() throws on a name that is not valid UTF-8; this one writes a
    // replacement character instead.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The temporary file is created with 0600 and then renamed, so the new content does not depend
    // on the old file's mode.
    std::string error = fileops::replaceFileAt(dir.get(), m_path.filename().string(), toBytes(text), 0600);
    if (!error.empty()) {
        fail(error);
        return false;
    }
    return true;
}

std::optional<Bytes> SecureStore::getBytes(std::string_view name) const {
    auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SecureStore::getText(std::string_view name) const {
    auto bytes = getBytes(name);
    if (!bytes) return std::nullopt;
    return toText(*bytes);
}

bool SecureStore::setBytes(std::string_view name, const Bytes& value) {
    auto values = m_values;
    values[std::string(name)] = value;
    // The order matters: m_values changes only once the file holds the new set.
    if (!save(values)) return false;
    m_values = std::move(values);
    return true;
}

bool SecureStore::setText(std::string_view name, std::string_view value) { return setBytes(name, toBytes(value)); }

bool SecureStore::remove(std::string_view name) {
    auto it = m_values.find(name);
    // Removing an absent name succeeds without touching the disk, even when the file is unusable.
    if (it == m_values.end()) return true;
    auto values = m_values;
    values.erase(std::string(name));
    if (!save(values)) return false;
    m_values = std::move(values);
    return true;
}

} // namespace rt
