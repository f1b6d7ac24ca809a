#include "engine/scene/JsonReader.h"

#include "engine/scene/JsonTextCheck.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {
namespace {
// Past this many keys an object is checked for a repeated one by sorting instead of comparing
// every pair.
constexpr std::size_t kKeysComparedInPairs = 32;

// Most keys of one object differ in length or first letter, so memcmp is seldom asked.
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

// Whether an object anywhere in `element` holds a key twice. nlohmann's reader keeps one item
// for such a key, which only the slow path does too. The parser has bounded the depth.
bool hasRepeatedKey(simdjson::dom::element element, std::vector<std::string_view>& keys) {
    if (element.type() == simdjson::dom::element_type::ARRAY) {
        const simdjson::dom::array array = element.get_array().value_unsafe();
        for (const simdjson::dom::element item : array)
            if (item.is_array() || item.is_object())
                if (hasRepeatedKey(item, keys))
                    return true;
        return false;
    }
    if (element.type() != simdjson::dom::element_type::OBJECT)
        return false;
    const simdjson::dom::object object = element.get_object().value_unsafe();
    // One pass: the object's own keys stay in keys[first, ...) while its values are looked
    // into, since each of those takes back what it adds.
    const std::size_t first = keys.size();
    bool small = true;
    for (const simdjson::dom::key_value_pair field : object) {
        if (small) {
            for (std::size_t k = first; k < keys.size(); ++k)
                if (sameKey(keys[k], field.key))
                    return true;
            small = keys.size() - first < kKeysComparedInPairs;
        }
        keys.push_back(field.key);
        if (field.value.is_array() || field.value.is_object())
            if (hasRepeatedKey(field.value, keys))
                return true;
    }
    if (!small) {
        std::sort(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
        if (std::adjacent_find(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end()) !=
            keys.end())
            return true;
    }
    keys.resize(first);
    return false;
}
} // namespace

namespace {
struct ReadBuffers {
    simdjson::dom::parser parser;
    bool usable = false;
    std::unique_ptr<simdjson::dom::document> spare; // the largest finished document
};
// Never destroyed: documents may be handed back while a thread or the process ends.
constinit thread_local ReadBuffers* t_buffers = nullptr;

ReadBuffers& buffers() {
    if (!t_buffers) {
        t_buffers = new ReadBuffers;
        // The parser refuses deeper text itself, before the text check is asked why.
        t_buffers->usable = !t_buffers->parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY,
                                                        SceneLimits::kTextDepth);
    }
    return *t_buffers;
}

std::unique_ptr<simdjson::dom::document> takeDocument() {
    if (auto kept = std::move(buffers().spare))
        return kept;
    return std::make_unique<simdjson::dom::document>();
}
} // namespace

void JsonReader::keep(std::unique_ptr<simdjson::dom::document> document) noexcept {
    // A thread that never read has nothing to keep it for, and making its buffers here could
    // throw where nothing may.
    if (!document || !t_buffers)
        return;
    ReadBuffers& kept = *t_buffers;
    if (!kept.spare || kept.spare->capacity() < document->capacity())
        kept.spare = std::move(document);
}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        JsonReader::keep(std::move(document_));
        document_ = std::move(other.document_);
        root_ = other.root_;
    }
    return *this;
}

JsonDocument::~JsonDocument() {
    JsonReader::keep(std::move(document_));
}

JsonDocument JsonReader::read(std::string& text) {
    // The parser counts bytes in 32 bits.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw SceneError("a file of " + std::to_string(text.size()) +
                         " bytes is larger than a scene file may be (4 GiB)");
    JsonDocument out;
    if (readFast(text, out))
        return out;
    return readSlow(text);
}

bool JsonReader::readFast(std::string& text, JsonDocument& out) {
    ReadBuffers& kept = buffers();
    // A NUL byte is refused with its place, which only the text check tells.
    if (!kept.usable || std::memchr(text.data(), '\0', text.size()))
        return false;
    text.reserve(text.size() + kPadding);
    if (!out.document_)
        out.document_ = takeDocument();
    simdjson::dom::element root;
    if (kept.parser.parse_into_document(*out.document_, text.data(), text.size(), false).get(root))
        return false;
    std::vector<std::string_view> keys;
    if (hasRepeatedKey(root, keys))
        return false;
    out.root_ = JsonNode(root);
    return true;
}

// The text check and nlohmann's reader decide, and say what is wrong; what they take is
// written out again as plain JSON (repeated keys merged, long whole numbers as doubles) for
// the fast path, which then takes it.
JsonDocument JsonReader::readSlow(const std::string& text) {
    checkJsonText(text);
    std::string plain;
    try {
        plain = nlohmann::ordered_json::parse(text).dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        // The library's text reads "[json.exception.parse_error.N] parse error at line L,
        // column C: ..."; the bracketed id means nothing to whoever edits the file.
        std::string what = e.what();
        if (const auto close = what.find("] "); close != std::string::npos)
            what.erase(0, close + 2);
        throw SceneError(what);
    }
    JsonDocument out;
    if (!readFast(plain, out))
        throw SceneError("the reader refused its own plain copy of the text");
    return out;
}

} // namespace engine
