#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

// How both stores keep a value in memory.
using StoredValue = std::variant<int, float, std::string>;

// The value under `key` if it was stored with type T; absent or of another type: the default.
template <class T>
T storedOr(const std::map<std::string, StoredValue>& values, const std::string& key,
           const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    const T* stored = std::get_if<T>(&it->second);
    return stored ? *stored : defaultValue;
}

} // namespace engine
