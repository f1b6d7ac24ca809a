#pragma once
#include "engine/prefs/StoredValue.h"

#include <optional>
#include <string>

namespace engine {

// The persistent key-value store: integers, floats and strings under string keys.
// A value set is seen by every later read at once, also when the store cannot save it;
// commit() makes everything set so far durable and runs at the end of every frame.
class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual float getFloat(const std::string& key, float defaultValue) const = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual std::string getString(const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // The value under `key` with the type it was stored as; nothing when the key is absent.
    virtual std::optional<StoredValue> find(const std::string& key) const = 0;
    virtual void commit() = 0;
};

} // namespace engine
