#include "engine/scene/PlainJson.h"

#include "engine/scene/KeyComparison.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// Builds the document as nlohmann's own reader would, but finds a repeated key through a hash
// index per large object: the ordered map's own lookup walks every key before it.
class PlainBuilder {
public:
    explicit PlainBuilder(std::size_t& comparisons) : comparisons_(comparisons) {}

    Json take() { return std::move(root_); }

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return place(Json(value)); }
    bool string(Json::string_t& value) { return place(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return place(Json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        open(Json(Json::value_t::object));
        return true;
    }
    bool start_array(std::size_t) {
        open(Json(Json::value_t::array));
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool key(Json::string_t& name);
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    using Index =
        std::unordered_map<std::string, std::size_t, std::hash<std::string>, CountedKeyEqual>;
    struct Open {
        Json* value;
        std::unique_ptr<Index> index; // for an object past kKeysComparedInPairs keys
    };

    Json* put(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& into = *open_.back().value;
        if (into.is_array()) {
            auto& items = into.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool place(Json&& value) {
        put(std::move(value));
        return true;
    }
    void open(Json&& value) { open_.push_back({put(std::move(value)), nullptr}); }

    std::size_t& comparisons_;
    Json root_;
    std::vector<Open> open_;
    Json* slot_ = nullptr; // where the value after the last key goes
};

bool PlainBuilder::key(Json::string_t& name) {
    Open& object = open_.back();
    auto& items = object.value->get_ref<Json::object_t&>();
    const CountedKeyEqual same{&comparisons_};
    if (object.index) {
        if (const auto found = object.index->find(name); found != object.index->end()) {
            slot_ = &(items.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
            return true;
        }
    } else {
        for (auto& item : items)
            if (same(item.first, name)) {
                slot_ = &item.second;
                return true;
            }
    }
    // The vector's own append: the map's would look the key up again.
    if (object.index)
        object.index->emplace(name, items.size());
    items.Container::emplace_back(std::move(name), Json());
    slot_ = &items.back().second;
    if (!object.index && items.size() > kKeysComparedInPairs) {
        // The index keeps its own copies of the keys: the items move as the list grows.
        object.index = std::make_unique<Index>(0, std::hash<std::string>(), same);
        for (std::size_t k = 0; k < items.size(); ++k)
            object.index->emplace((items.begin() + static_cast<std::ptrdiff_t>(k))->first, k);
    }
    return true;
}
} // namespace

std::string plainJson(std::string_view text, std::size_t& comparisons) {
    PlainBuilder builder(comparisons);
    Json::sax_parse(text, &builder);
    return builder.take().dump();
}

} // namespace engine
