#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// How both stores keep a value in memory; the alternative held is the type it was stored as.
using StoredValue = std::variant<int, float, std::string>;
using StoredValues = std::map<std::string, StoredValue>;

// The value under `key` if it was stored with type T; absent or of another type: the default.
template <class T>
T storedOr(const StoredValues& values, const std::string& key, const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    const T* stored = std::get_if<T>(&it->second);
    return stored ? *stored : defaultValue;
}

inline std::optional<StoredValue> findStored(const StoredValues& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

} // namespace engine
