#include "framework/devtools/ConfinedFiles.h"

#include <fstream>
#include <iterator>

namespace fw {

std::optional<std::filesystem::path> ConfinedFiles::resolve(const std::string& name, std::string* error) const {
    auto refuse = [&](const char* why) -> std::optional<std::filesystem::path> {
        if (error) *error = "refused file name \"" + name + "\": " + why;
        return std::nullopt;
    };
    if (name.empty()) return refuse("empty");
    if (name.front() == '/' || name.find('\\') != std::string::npos) return refuse("not a relative path");
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return refuse("components must be plain names");
        start = end + 1;
    }
    return m_root / name;
}

std::string ConfinedFiles::read(const std::string& name, rt::Bytes& out) const {
    std::string error;
    auto path = resolve(name, &error);
    if (!path) return error;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return "no file \"" + name + "\"";
    auto size = std::filesystem::file_size(*path, ec);
    if (ec) return "cannot read \"" + name + "\": " + ec.message();
    if (size > kMaxFileBytes) return "\"" + name + "\" is larger than 4 MB";
    std::ifstream in(*path, std::ios::binary);
    if (!in) return "cannot open \"" + name + "\"";
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read \"" + name + "\"";
    return {};
}

std::string ConfinedFiles::write(const std::string& name, const rt::Bytes& bytes) const {
    std::string error;
    auto path = resolve(name, &error);
    if (!path) return error;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create \"" + name + "\"";
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return "cannot write \"" + name + "\"";
    return {};
}

} // namespace fw
