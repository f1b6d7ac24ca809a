#pragma once
#include "engine/scene/JsonTree.h"

#include <string>

namespace engine {

// Reads scene text into a JsonDocument. Takes the same text as nlohmann's reader and gives the
// same values (a key written twice keeps its first place and its last value), but reads the
// usual file many times faster; whatever the fast path does not take is read the slow way, so
// refusals keep their wording.
//
// Parsing takes large buffers: the parser's, four bytes for each byte of text, and each
// document's, over eight. The system would hand such blocks out as fresh pages on every load
// of a large scene, so a thread keeps its parser and its largest finished document for the
// next read, whichever reader makes it (as the block pool keeps its chunks).
class JsonReader {
public:
    // Bytes after the text the fast path may look at; read() makes room for them when the
    // text's capacity lacks it, so reserving them up front saves a copy.
    static constexpr std::size_t kPadding = simdjson::SIMDJSON_PADDING;

    // Throws SceneError (without file) saying what is wrong, with the line and column where
    // known: what checkJsonText refuses, and anything that is not valid JSON.
    JsonDocument read(std::string& text);

    // Key comparisons the last read made looking for repeated keys, on both paths: each key
    // costs a bounded number, so a test can see the reading stay linear in the keys.
    std::size_t keyComparisons() const { return keyComparisons_; }

    // Keeps the document's buffers if they are the largest this thread has at hand.
    static void keep(std::unique_ptr<simdjson::dom::document> document) noexcept;

private:
    static bool readFast(std::string& text, JsonDocument& out, std::size_t& comparisons);
    static JsonDocument readSlow(const std::string& text, std::size_t& comparisons);

    std::size_t keyComparisons_ = 0;
};

} // namespace engine
