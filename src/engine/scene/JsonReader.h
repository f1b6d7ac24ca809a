#pragma once
#include "engine/scene/JsonTree.h"

#include <string>

namespace engine {

// Reads scene text into a JsonDocument. Takes the same text as nlohmann's reader and gives the
// same values (a key written twice keeps its first place and its last value), but reads the
// usual file many times faster; whatever the fast path does not take is read the slow way, so
// refusals keep their wording. Keeps its buffers from one file to the next.
class JsonReader {
public:
    JsonReader();

    // Bytes after the text the fast path may look at; read() makes room for them when the
    // text's capacity lacks it, so reserving them up front saves a copy.
    static constexpr std::size_t kPadding = simdjson::SIMDJSON_PADDING;

    // Throws SceneError (without file) saying what is wrong, with the line and column where
    // known: what checkJsonText refuses, and anything that is not valid JSON.
    JsonDocument read(std::string& text);

private:
    bool readFast(std::string& text, JsonDocument& out);
    JsonDocument readSlow(const std::string& text);

    simdjson::dom::parser parser_;
    bool usable_ = false;
};

} // namespace engine
