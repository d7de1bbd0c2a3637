#pragma once
// Outcome of a file storage operation: a value, or a message saying why not.
#include <optional>
#include <string>
#include <utility>

namespace rt {

template <class T>
struct StorageResult {
    std::optional<T> value;
    std::string error; // empty on success

    static StorageResult success(T v) { return StorageResult{std::move(v), {}}; }
    static StorageResult failure(std::string message) { return StorageResult{std::nullopt, std::move(message)}; }
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
};

// For operations that give nothing back.
struct StorageStatus {
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

} // namespace rt
