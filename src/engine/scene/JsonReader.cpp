#include "engine/scene/JsonReader.h"

#include "engine/scene/JsonTextCheck.h"
#include "engine/scene/KeyComparison.h"
#include "engine/scene/PlainJson.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {
using KeySet = std::unordered_set<std::string_view, std::hash<std::string_view>, CountedKeyEqual>;

// Whether an object anywhere in `element` holds a key twice. nlohmann's reader keeps one item
// for such a key, which only the slow path does too. The parser has bounded the depth.
bool hasRepeatedKey(simdjson::dom::element element, std::vector<std::string_view>& keys,
                    std::size_t& comparisons) {
    if (element.type() == simdjson::dom::element_type::ARRAY) {
        const simdjson::dom::array array = element.get_array().value_unsafe();
        for (const simdjson::dom::element item : array)
            if (item.is_array() || item.is_object())
                if (hasRepeatedKey(item, keys, comparisons))
                    return true;
        return false;
    }
    if (element.type() != simdjson::dom::element_type::OBJECT)
        return false;
    const simdjson::dom::object object = element.get_object().value_unsafe();
    const CountedKeyEqual same{&comparisons};
    // A small object's own keys stay in keys[first, ...) while its values are looked into,
    // since each of those takes back what it adds; a large one's go to a set of its own.
    const std::size_t first = keys.size();
    std::unique_ptr<KeySet> many;
    for (const simdjson::dom::key_value_pair field : object) {
        if (many) {
            if (!many->insert(field.key).second)
                return true;
        } else {
            for (std::size_t k = first; k < keys.size(); ++k)
                if (same(keys[k], field.key))
                    return true;
            keys.push_back(field.key);
            if (keys.size() - first > kKeysComparedInPairs) {
                many = std::make_unique<KeySet>(object.size(), std::hash<std::string_view>(), same);
                many->insert(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
                keys.resize(first);
            }
        }
        if (field.value.is_array() || field.value.is_object())
            if (hasRepeatedKey(field.value, keys, comparisons))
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
    keyComparisons_ = 0;
    // The parser counts bytes in 32 bits.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw SceneError("a file of " + std::to_string(text.size()) +
                         " bytes is larger than a scene file may be (4 GiB)");
    JsonDocument out;
    if (readFast(text, out, keyComparisons_))
        return out;
    return readSlow(text, keyComparisons_);
}

bool JsonReader::readFast(std::string& text, JsonDocument& out, std::size_t& comparisons) {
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
    if (hasRepeatedKey(root, keys, comparisons))
        return false;
    out.root_ = JsonNode(root);
    return true;
}

// The text check and nlohmann's reader decide, and say what is wrong; what they take is
// written out again as plain JSON (repeated keys merged, long whole numbers as doubles) for
// the fast path, which then takes it.
JsonDocument JsonReader::readSlow(const std::string& text, std::size_t& comparisons) {
    checkJsonText(text);
    std::string plain;
    try {
        plain = plainJson(text, comparisons);
    } catch (const nlohmann::ordered_json::exception& e) {
        // The library's text reads "[json.exception.parse_error.N] parse error at line L,
        // column C: ..."; the bracketed id means nothing to whoever edits the file.
        std::string what = e.what();
        if (const auto close = what.find("] "); close != std::string::npos)
            what.erase(0, close + 2);
        throw SceneError(what);
    }
    JsonDocument out;
    if (!readFast(plain, out, comparisons))
        throw SceneError("the reader refused its own plain copy of the text");
    return out;
}

} // namespace engine
