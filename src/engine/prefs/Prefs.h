#pragma once
#include <string>

namespace engine {

// The persistent key-value store: integers, floats and strings under string keys.
// A value set is seen by every later read at once; commit() makes everything set so far durable
// and runs at the end of every frame.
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

    virtual bool hasKey(const std::string& key) const = 0;
    virtual void commit() = 0;
};

} // namespace engine
