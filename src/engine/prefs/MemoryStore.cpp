/*
 * The typed getters all forward to get, where the type of the default value tells the kinds of
 * value apart.
 */
#include "engine/prefs/MemoryStore.h"

namespace engine {

int MemoryStore::getInt(const std::string& key, int defaultValue) const {
    return get(key, defaultValue);
}
float MemoryStore::getFloat(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}
std::string MemoryStore::getString(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

} // namespace engine
