#pragma once
#include "engine/prefs/Prefs.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

// Prefs kept in memory only; for tests and runs without a save file.
class MemoryStore : public Prefs {
public:
    using Value = std::variant<int, float, std::string>;

    int getInt(const std::string& key, int defaultValue) const override;
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    float getFloat(const std::string& key, float defaultValue) const override;
    void setFloat(const std::string& key, float value) override { values_[key] = value; }
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void commit() override {}

    const std::map<std::string, Value>& values() const { return values_; }

private:
    template <class T> T get(const std::string& key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end())
            return defaultValue;
        const T* stored = std::get_if<T>(&it->second);
        return stored ? *stored : defaultValue; // a value of another type reads as absent
    }

    std::map<std::string, Value> values_;
};

} // namespace engine
