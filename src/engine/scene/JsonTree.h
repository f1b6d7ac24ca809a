#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <simdjson.h>
#include <string_view>

namespace engine {

// One value of a parsed JSON file, looked at where the parser left it: a small handle that is
// cheap to copy, valid while its JsonDocument lives. An object's keys keep the order they
// were written in. A default handle names nothing (find's answer for a missing key).
class JsonNode {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    // The items of a list or object, each with its key inside an object.
    class Iterator {
    public:
        explicit Iterator(simdjson::dom::array::iterator at) : inArray_(at) {}
        explicit Iterator(simdjson::dom::object::iterator at) : inObject_(at), isObject_(true) {}
        JsonNode operator*() const {
            return isObject_ ? JsonNode(inObject_.value(), inObject_.key()) : JsonNode(*inArray_);
        }
        Iterator& operator++() {
            if (isObject_)
                ++inObject_;
            else
                ++inArray_;
            return *this;
        }
        bool operator!=(const Iterator& other) const {
            return isObject_ ? inObject_ != other.inObject_ : inArray_ != other.inArray_;
        }
        bool operator==(const Iterator& other) const { return !(*this != other); }

    private:
        simdjson::dom::array::iterator inArray_{};
        simdjson::dom::object::iterator inObject_{};
        bool isObject_ = false;
    };
    struct Items {
        Iterator first;
        Iterator last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };

    JsonNode() = default;
    explicit JsonNode(simdjson::dom::element element, std::string_view key = {})
        : element_(element), key_(key), exists_(true) {}

    explicit operator bool() const { return exists_; }
    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    // Integer holds negative whole numbers, Unsigned the others; Float any number written with
    // a fraction or exponent, or a whole number too long for 64 bits.
    bool isInteger() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool isNumber() const { return isInteger() || kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isStructured() const { return isArray() || isObject(); }

    bool boolean() const { return element_.get_bool().value_unsafe(); }
    std::int64_t integer() const { return element_.get_int64().value_unsafe(); } // Integer only
    std::uint64_t unsignedInteger() const { return element_.get_uint64().value_unsafe(); }
    double number() const { return element_.get_double().value_unsafe(); } // any number
    std::string_view string() const { return element_.get_string().value_unsafe(); }

    // Items of a list or object; 0 for a plain value.
    std::size_t size() const;
    Items items() const;
    // Walks past `index` items: for the first few only.
    JsonNode operator[](std::size_t index) const;
    // The key of an object's item; empty for anything else.
    std::string_view key() const { return key_; }
    // The item of an object with that key; names nothing when there is none.
    JsonNode find(std::string_view key) const;
    bool contains(std::string_view key) const { return static_cast<bool>(find(key)); }
    // find for each of `keys`, in one pass over the object.
    template <std::size_t N>
    std::array<JsonNode, N> findEach(const std::array<std::string_view, N>& keys) const;

private:
    simdjson::dom::element element_;
    std::string_view key_;
    bool exists_ = false;
};

// A parsed file: the parser's own layout of it, and its root.
class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(JsonDocument&& other) noexcept = default;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    // Hands the parser's layout back to the reader of this thread, for the next file.
    ~JsonDocument();

    JsonNode root() const { return root_; }

private:
    friend class JsonReader;

    // Nodes point at the document itself, so it stays where it is when this moves.
    std::unique_ptr<simdjson::dom::document> document_;
    JsonNode root_;
};

inline JsonNode::Kind JsonNode::kind() const {
    using Type = simdjson::dom::element_type;
    if (!exists_)
        return Kind::Null;
    switch (element_.type()) {
    case Type::ARRAY:
        return Kind::Array;
    case Type::OBJECT:
        return Kind::Object;
    case Type::INT64:
        // Like nlohmann's reader: whole numbers from 0 up are unsigned.
        return element_.get_int64().value_unsafe() < 0 ? Kind::Integer : Kind::Unsigned;
    case Type::UINT64:
        return Kind::Unsigned;
    case Type::DOUBLE:
        return Kind::Float;
    case Type::STRING:
        return Kind::String;
    case Type::BOOL:
        return Kind::Bool;
    case Type::NULL_VALUE:
        break;
    }
    return Kind::Null;
}

inline std::size_t JsonNode::size() const {
    // The parser's count stops at this; past it only counting tells.
    constexpr std::size_t kCountedToHere = 0xffffff;
    std::size_t count = 0;
    if (isArray())
        count = element_.get_array().value_unsafe().size();
    else if (isObject())
        count = element_.get_object().value_unsafe().size();
    if (count < kCountedToHere)
        return count;
    count = 0;
    for (auto it = items().begin(); it != items().end(); ++it)
        ++count;
    return count;
}

inline JsonNode::Items JsonNode::items() const {
    if (isArray()) {
        const simdjson::dom::array array = element_.get_array().value_unsafe();
        return {Iterator(array.begin()), Iterator(array.end())};
    }
    if (isObject()) {
        const simdjson::dom::object object = element_.get_object().value_unsafe();
        return {Iterator(object.begin()), Iterator(object.end())};
    }
    return {Iterator(simdjson::dom::array::iterator{}), Iterator(simdjson::dom::array::iterator{})};
}

inline JsonNode JsonNode::operator[](std::size_t index) const {
    Iterator it = items().begin();
    for (std::size_t i = 0; i < index; ++i)
        ++it;
    return *it;
}

inline JsonNode JsonNode::find(std::string_view key) const {
    if (isObject())
        for (const JsonNode item : items())
            if (item.key() == key)
                return item;
    return {};
}

template <std::size_t N>
std::array<JsonNode, N> JsonNode::findEach(const std::array<std::string_view, N>& keys) const {
    std::array<JsonNode, N> found{};
    if (isObject())
        for (const JsonNode item : items())
            for (std::size_t k = 0; k < N; ++k)
                if (!found[k] && item.key() == keys[k])
                    found[k] = item;
    return found;
}

} // namespace engine
