#pragma once
// A small store of named secret values (the device id), in one file that
// only the user can read: created with mode 0600, and checked at every
// load (a file owned by someone else is refused; one readable by others is
// tightened back to 0600 and logged). Each change is written at once,
// atomically (temporary file, sync, rename). The file is JSON of
// name -> hexadecimal bytes. A damaged file is logged, renamed with the
// suffix ".corrupt" and the store starts empty.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/data/Bytes.h"

namespace rt {

class SecureStore {
public:
    // dataHome()/"secure.json" by default.
    explicit SecureStore(std::filesystem::path file);
    SecureStore();

    std::optional<Bytes> getBytes(std::string_view name) const;
    std::optional<std::string> getText(std::string_view name) const;
    // False (logged, see lastError()) when the file could not be written;
    // the value is then not kept.
    bool setBytes(std::string_view name, const Bytes& value);
    bool setText(std::string_view name, std::string_view value);
    bool remove(std::string_view name);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& lastError() const { return m_error; }

private:
    void load();
    bool save(const std::map<std::string, Bytes, std::less<>>& values);
    void fail(std::string message);

    std::filesystem::path m_path;
    std::map<std::string, Bytes, std::less<>> m_values;
    bool m_usable = true; // false when the file is not ours: never overwrite it
    std::string m_error;
};

} // namespace rt
