/*
 * Keeps values in a map that lasts as long as the object; setters overwrite an entry, reads look
 * it up, and commit() does nothing because there is nowhere to save to.
 */
#pragma once
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValue.h"

#include <string>

namespace engine {

// Prefs kept in memory only; for tests and runs without a save file.
class MemoryStore : public Prefs {
public:
    using Value = StoredValue;

    int getInt(const std::string& key, int defaultValue) const override;
    // The assignment replaces the stored type along with the value: after setInt("x", 1),
    // setFloat("x", 2.5f) leaves a float under that key.
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    float getFloat(const std::string& key, float defaultValue) const override;
    void setFloat(const std::string& key, float value) override { values_[key] = value; }
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    std::optional<StoredValue> find(const std::string& key) const override {
        return findStored(values_, key);
    }
    void commit() override {}

    const StoredValues& values() const { return values_; }

private:
    template <class T> T get(const std::string& key, const T& defaultValue) const {
        return storedOr(values_, key, defaultValue);
    }

    StoredValues values_;
};

} // namespace engine
