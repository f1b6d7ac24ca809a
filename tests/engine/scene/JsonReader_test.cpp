/*
 * Gives the same text to engine::JsonReader and to nlohmann's ordered parser and demands the same
 * outcome from both. The two shape overloads turn either result into one string form,
 * expectedOutcome and readOutcome catch the refusals, and expectSameAsReference compares them. It
 * is fed from a table of texts, from a scene file cut at each byte and from garbled copies of that
 * file. The other tests pin what a comparison leaves open: exact refusal lines, the number of key
 * comparisons, lookups on nodes, and documents that stay readable while later reads go on.
 */
#include "engine/scene/JsonReader.h"

#include "engine/scene/JsonTextCheck.h"
#include "engine/scene/SceneError.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::JsonNode;
using Ordered = nlohmann::ordered_json;

// Values with their kinds, keys in order: "n:-1" (whole), "f:0.5", "s:\"x\"", "{\"k\":n:1}".
// Whole numbers show their value only: "-0" is read as a whole 0, and nothing tells it apart.
std::string shape(const JsonNode& node) {
    switch (node.kind()) {
    case JsonNode::Kind::Null:
        return "null";
    case JsonNode::Kind::Bool:
        return node.boolean() ? "true" : "false";
    // Integer and Unsigned share a prefix, so the wrong one of the two would pass here;
    // NodesAnswerLookups checks the kind of 21 itself.
    case JsonNode::Kind::Integer:
        return "n:" + std::to_string(node.integer());
    case JsonNode::Kind::Unsigned:
        return "n:" + std::to_string(node.unsignedInteger());
    case JsonNode::Kind::Float:
        // dump keeps a fraction on whole doubles: 1E2 becomes f:100.0 and cannot be mistaken for
        // n:100.
        return "f:" + Ordered(node.number()).dump();
    case JsonNode::Kind::String:
        return "s:" + Ordered(std::string(node.string())).dump();
    case JsonNode::Kind::Array:
    case JsonNode::Kind::Object: {
        std::string out = node.isArray() ? "[" : "{";
        for (const JsonNode& item : node.items()) {
            if (out.size() > 1)
                out += ',';
            if (node.isObject())
                out += Ordered(std::string(item.key())).dump() + ":";
            out += shape(item);
        }
        return out + (node.isArray() ? "]" : "}");
    }
    }
    return "?";
}

// Must print just as the JsonNode overload does, since the two strings are compared; a change of
// form belongs in both.
std::string shape(const Ordered& json) {
    switch (json.type()) {
    case Ordered::value_t::null:
        return "null";
    case Ordered::value_t::boolean:
        return json.get<bool>() ? "true" : "false";
    case Ordered::value_t::number_integer:
        return "n:" + std::to_string(json.get<std::int64_t>());
    case Ordered::value_t::number_unsigned:
        return "n:" + std::to_string(json.get<std::uint64_t>());
    case Ordered::value_t::number_float:
        return "f:" + Ordered(json.get<double>()).dump();
    case Ordered::value_t::string:
        return "s:" + json.dump();
    case Ordered::value_t::array:
    case Ordered::value_t::object: {
        std::string out = json.is_array() ? "[" : "{";
        // An iterator, because a range-for gives values without keys. key() throws for an array,
        // so it is asked for only on objects.
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (out.size() > 1)
                out += ',';
            if (json.is_object())
                out += Ordered(it.key()).dump() + ":";
            out += shape(*it);
        }
        return out + (json.is_array() ? "]" : "}");
    }
    default:
        return "?";
    }
}

// What the reader must do with `text`: the values nlohmann's reader finds, or the line the
// text check or nlohmann's reader refuses it with (control characters escaped).
struct Outcome {
    // Set when the text was taken, with error left empty; nullopt on a refusal. Both fields can so
    // be compared whichever way it went.
    std::optional<std::string> values;
    std::string error;
};

Outcome expectedOutcome(const std::string& text) {
    try {
        // Runs before the parser, so its refusal wins when both would object. nlohmann's parser
        // would take 581 nested lists; that refusal comes from here alone.
        engine::checkJsonText(text);
        return {shape(Ordered::parse(text)), {}};
    } catch (const engine::SceneError& e) {
        return {std::nullopt, e.what()};
    } catch (const Ordered::exception& e) {
        // nlohmann's messages start with a tag such as [json.exception.parse_error.101]. Cutting
        // after the first "] " leaves "parse error at line ...", which then goes through
        // SceneError as the reader's own refusals do.
        const std::string what = e.what();
        return {std::nullopt, engine::SceneError(what.substr(what.find("] ") + 2)).what()};
    }
}

// By value, so whatever read does to its argument stays away from the caller's string. An
// exception other than SceneError is no refusal: it passes through and fails the test.
Outcome readOutcome(engine::JsonReader& reader, std::string text) {
    try {
        return {shape(reader.read(text).root()), {}};
    } catch (const engine::SceneError& e) {
        return {std::nullopt, e.what()};
    }
}

// Whether the text was taken.
bool expectSameAsReference(engine::JsonReader& reader, const std::string& text) {
    const Outcome expected = expectedOutcome(text);
    const Outcome read = readOutcome(reader, text);
    // EXPECT, because ASSERT needs a function returning void and this one has to report whether
    // the text was taken.
    EXPECT_EQ(read.values, expected.values);
    EXPECT_EQ(read.error, expected.error);
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
    return read.values.has_value();
}

std::string nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The title becomes the test's name, so it must be unique in the table and made of letters, digits
// and underscores.
struct ReadCase {
    const char* title;
    std::string text;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.title;
}

const std::vector<ReadCase> kReadCases = {
    {"KindsOfNumbers",
     R"([0, 7, -7, -0, 1.5, -2.25e-3, 1E2, 1e-400, 9223372036854775807, 9223372036854775808,
         18446744073709551615, -9223372036854775808, 3.4028235e38])"},
    {"WholeNumbersTooLongFor64Bits",
     "[18446744073709551616, -9223372036854775809, " + std::string(300, '9') + "]"},
    {"KeysInFileOrder", R"({"z": 1, "a": {"y": [], "b": {}}, "m": null, "": true})"},
    {"RepeatedKeyKeepsFirstPlaceAndLastValue",
     R"({"a": 1, "b": 2, "a": {"c": 3, "c": 4}, "d": [{"e": 5, "e": 6}]})"},
    {"RepeatedKeyOnlyDeepInsideOthers",
     R"({"a": {"b": [{"c": 1}, {"c": 2, "d": 3, "c": 4}], "e": 5}, "f": 6})"},
    {"RepeatedKeyAmongMany",
     [] {
         // 101 members with 100 different keys, past the 32 up to which keys are compared one by
         // one. k50 must stay between k49 and k51 and take the value "again".
         std::string text = "{";
         for (int i = 0; i < 100; ++i)
             text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
         return text + "\"k50\": \"again\"}";
     }()},
    {"RepeatedKeysInLargeObjectsInsideEachOther",
     [] {
         // An object of 40 keys that repeats i3, placed in another of 40 keys. What is known of
         // the outer keys has to survive the reading of the inner ones; both objects end with 40
         // members.
         std::string inner = "{";
         for (int i = 0; i < 40; ++i)
             inner += "\"i" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
         inner += "\"i3\": \"again\"}";
         std::string text = "{";
         for (int i = 0; i < 40; ++i)
             text += "\"k" + std::to_string(i) + "\": " + (i == 20 ? inner : "[]") + ", ";
         return text + "\"k39\": \"last\", \"k20\": " + inner + "}";
     }()},
    {"Escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u4e2d\ud83d\ude00", "\u0000x", "é中😀"])"},
    {"EscapedKeys", R"({"a\nb": 1, "\u0041": 2})"},
    {"DeepestTextAllowed", nested(580)},
    {"EmptyObjectAndScalarsAtTheTop", R"({})"},
    {"ScalarAtTheTop", R"("just a string")"},
    {"WhitespaceAround", " \r\n\t{\"a\" :\n[ 1 , 2 ]\t}\n "},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"a\": 1}"},
    // Refused, each with the line of the text check or nlohmann's reader.
    {"TrailingComma", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"},
    {"TextAfterTheValue", R"({"a": 1} {"b": 2})"},
    {"Truncated", R"({"objects": [{"name": "A")"},
    {"Empty", ""},
    {"OnlyWhitespace", "   \n  "},
    {"NulAfterTheText", std::string("{\"a\": 1}\0junk", 13)},
    {"NulInAString", std::string("{\"a\": \"x\0y\"}", 12)},
    {"OneLevelTooDeep", nested(581)},
    {"NumberBeyondADouble", R"({"a": [1, -1e400]})"},
    {"ControlCharacterInAString", "[\"a\tb\"]"},
    {"InvalidUtf8", "[\"\xff\"]"},
    {"BadEscape", R"(["\x41"])"},
    {"LoneSurrogate", R"(["\ud800"])"},
    {"BareWord", R"({"a": yes})"},
    {"LeadingZero", R"([01])"},
    {"SingleQuotes", R"({'a': 1})"},
};

class JsonReaderCaseTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderCaseTest, ReadsLikeTheReference) {
    // A new reader, so no case depends on another. The result is ignored: the test asks that both
    // agree, not that a text is taken.
    engine::JsonReader reader;
    expectSameAsReference(reader, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonReaderCaseTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(JsonReaderTest, RefusalsNameWhatAndWhere) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         "parse error at line 3, column 18: syntax error while parsing object key - unexpected "
         "'}'; expected string literal"},
        {"{\"a\":\n [1, 2e999]}", "number 2e999 is too large at line 2, column 6"},
        {std::string("[1]\n\0", 5), "a NUL byte at line 2, column 1"},
        {"\n" + nested(581),
         "lists and objects nested deeper than 580 levels at line 2, column 581"},
    };
    engine::JsonReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(readOutcome(reader, c.text).error, c.error);
    }
}

// An object of `keys` keys, k0 first; with `repeated` k0 again at the end.
std::string objectOfKeys(int keys, bool repeated) {
    // objectOfKeys(2, true) is {"k0": 0, "k1": 1, "k0": "again"}. With repeated set, keys has to
    // be at least 1, or the object would begin with a comma.
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += std::string(i ? ", " : "") + "\"k" + std::to_string(i) + "\": " + std::to_string(i);
    return text + (repeated ? ", \"k0\": \"again\"}" : "}");
}

TEST(JsonReaderTest, RepeatedKeyChecksStayLinearInTheKeys) {
    engine::JsonReader reader;
    // Up to 32 keys each key is compared with those before it.
    std::string small = objectOfKeys(20, false);
    reader.read(small);
    // The first key meets none before it, the twentieth meets 19: 0 + 1 + ... + 19 = 190.
    EXPECT_EQ(reader.keyComparisons(), 20u * 19u / 2u);

    // A repeated key among many sends the file down the slow path, which reads it again; both
    // look keys up in a hash set, not along the keys before them.
    for (const int keys : {20'000, 80'000}) {
        SCOPED_TRACE(keys);
        std::string text = objectOfKeys(keys, true);
        const engine::JsonDocument document = reader.read(text);
        EXPECT_EQ(document.root().size(), static_cast<std::size_t>(keys));
        EXPECT_EQ(document.root().find("k0").string(), "again");
        EXPECT_GT(reader.keyComparisons(), 0u);
        // For 20'000 keys the bound is 40'000, while comparing all pairs would take 199'990'000.
        // At least one comparison is due, since the second k0 has to be matched.
        EXPECT_LT(reader.keyComparisons(), 2u * static_cast<std::size_t>(keys));
    }
}

TEST(JsonReaderTest, NodesAnswerLookups) {
    engine::JsonReader reader;
    std::string text = R"({"list": [10, [20, 21], {"x": 30}], "flag": false, "name": "n"})";
    const engine::JsonDocument document = reader.read(text);
    const JsonNode root = document.root();
    ASSERT_TRUE(root.isObject());
    EXPECT_EQ(root.size(), 3u);
    ASSERT_TRUE(root.contains("flag"));
    EXPECT_FALSE(root.find("flag").boolean());
    EXPECT_EQ(root.find("name").string(), "n");
    EXPECT_FALSE(root.find("missing"));
    EXPECT_TRUE(root.find("missing").isNull());
    const JsonNode list = root.find("list");
    EXPECT_EQ(list.key(), "list");
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].number(), 10.0);
    EXPECT_EQ(list[1].size(), 2u);
    EXPECT_EQ(list[1][1].kind(), JsonNode::Kind::Unsigned);
    EXPECT_EQ(list[1][1].unsignedInteger(), 21u);
    EXPECT_EQ(list[1][1].key(), "");
    EXPECT_EQ(list[2].find("x").number(), 30.0);
    EXPECT_FALSE(list.find("x")); // a list has no keys
    EXPECT_EQ(list[0].size(), 0u);
    EXPECT_EQ(list[0].items().begin(), list[0].items().end());
}

// One reader serves many files: what it read before does not leak into the next document, and
// a document outlives the reader's later work.
TEST(JsonReaderTest, DocumentsStayValidAcrossReads) {
    engine::JsonReader reader;
    std::string first = R"({"a": "first value", "b": [1, 2, 3]})";
    const engine::JsonDocument one = reader.read(first);
    std::string bad = R"({"a": )";
    // A read that fails halfway, between two good ones: leftovers of it would show in the next
    // document.
    EXPECT_THROW(reader.read(bad), engine::SceneError);
    std::string big = "[";
    for (int i = 0; i < 20000; ++i)
        big += "\"item " + std::to_string(i) + "\",";
    big += "0]";
    const engine::JsonDocument two = reader.read(big);
    EXPECT_EQ(shape(one.root()), R"({"a":s:"first value","b":[n:1,n:2,n:3]})");
    EXPECT_EQ(two.root().size(), 20001u);
    EXPECT_EQ(two.root()[19999].string(), "item 19999");

    // A finished document's buffers serve the next read on the thread, whichever reader makes
    // it, but only once nothing holds that document any more.
    std::string third = R"({"c": "third"})";
    std::string fourth = R"(["fourth"])";
    std::string fifth = R"(["fifth", 5])";
    engine::JsonDocument later;
    {
        // The reader is a temporary that ends with the statement, so the document has to stand
        // without it. It is still held when third is read, and that read must not take its
        // buffers.
        const engine::JsonDocument gone = engine::JsonReader().read(big);
        later = engine::JsonReader().read(third);
        EXPECT_EQ(gone.root()[19999].string(), "item 19999");
    }
    const engine::JsonDocument four = engine::JsonReader().read(fourth);
    EXPECT_EQ(shape(later.root()), R"({"c":s:"third"})");
    // The right side runs first: fifth is read while later still holds third, whose buffers come
    // free only with the assignment.
    later = engine::JsonReader().read(fifth); // the one it held goes back for the next read
    const engine::JsonDocument six = engine::JsonReader().read(third);
    EXPECT_EQ(shape(four.root()), R"([s:"fourth"])");
    EXPECT_EQ(shape(later.root()), R"([s:"fifth",n:5])");
    EXPECT_EQ(shape(six.root()), R"({"c":s:"third"})");
    EXPECT_EQ(shape(one.root()), R"({"a":s:"first value","b":[n:1,n:2,n:3]})");
    EXPECT_EQ(two.root()[19999].string(), "item 19999");
}

std::string sceneText() {
    // Binary, so the bytes arrive unchanged. A file that cannot be opened gives an empty string,
    // which the size checks in the tests catch.
    std::ifstream in(IRONSHIFT_TEST_DATA "/scenes/Level.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every cut of a real scene file, and many with bytes broken, read like the reference does:
// the same values or the same one-line refusal, and never a crash.
TEST(JsonReaderFuzzTest, TruncatedTextReadsLikeTheReference) {
    const std::string text = sceneText();
    ASSERT_GT(text.size(), 500u);
    engine::JsonReader reader;
    // From the empty text up to the whole one, hence the <=. The rule for valid cuts needs a scene
    // whose top value ends in a bracket: a bare 12 cut to 1 would still be valid.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Only the whole text and cuts in the white space after it are valid.
        EXPECT_EQ(expectSameAsReference(reader, text.substr(0, cut)),
                  text.find_first_not_of(" \r\n\t", cut) == std::string::npos);
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(JsonReaderFuzzTest, GarbledTextReadsLikeTheReference) {
    const std::string text = sceneText();
    ASSERT_GT(text.size(), 500u);
    const std::string bytes = std::string("{}[]\",:\\ 0-.eE\n\t\x01\x7f\xc3\xa9\xff") + '\0';
    // The standard fixes what mt19937 yields for a seed, and the draws use % rather than a library
    // distribution, whose results may differ between platforms. One scene file so gives the same
    // texts in each run.
    std::mt19937 random(20240611);
    engine::JsonReader reader;
    // Counted so that a change to the scene file or the bytes cannot leave the test comparing
    // nothing but refusals.
    int taken = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string garbled = text;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int c = 0; c < changes; ++c) {
            // Asked for anew, as a change may alter the size. It cannot reach zero: three changes
            // remove at most 12 of more than 500 bytes.
            const std::size_t at = random() % garbled.size();
            switch (random() % 3) {
            case 0:
                garbled[at] = bytes[random() % bytes.size()];
                break;
            case 1:
                garbled.erase(at, 1 + random() % 4);
                break;
            default:
                garbled.insert(at, 1, bytes[random() % bytes.size()]);
                break;
            }
        }
        SCOPED_TRACE(garbled);
        (expectSameAsReference(reader, garbled) ? taken : refused) += 1;
        if (::testing::Test::HasFailure())
            return;
    }
    // Both ways through the reader were tried.
    EXPECT_GT(taken, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
