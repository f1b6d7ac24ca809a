/*
 * Turns the words of one check into a typed Check, choosing the branch by the first word. Each
 * branch tests the word count before it indexes the words, then builds its check or goes through
 * Reader::fail, which writes the error and yields the empty result. Free texts are taken from the
 * source line rather than rejoined from the words. Checks led by "no" go through absentCheck,
 * which shares the log, analytics and raised readers with the plain forms by passing the index of
 * the kind and an absent flag.
 */
#include "CheckParser.h"

#include "ScriptText.h"
#include "engine/ChannelWatch.h"
#include "engine/QuotedInput.h"

namespace app {
namespace {

// Nothing ties this list to the branches of parse and absentCheck, so a new kind must be added
// here by hand.
constexpr const char* kKinds = "active, inactive, interactable, notinteractable, pref, const, "
                               "text, fill, log, analytics, timescale, scene, playing, stopped, "
                               "volume, position, raised, or no log|analytics|pref|raised";

// The words of one check with what it needs to read them; `fail` records the first problem.
struct Reader {
    // These members refer to the caller's arguments, so a Reader must not outlive the parse call.
    const std::vector<std::string>& a; // a[0] is the kind
    const std::string& line;
    std::size_t skip; // words of `line` before a[0]
    std::string& error;

    // Returning the empty result lets a branch report and leave in one return statement.
    std::optional<Check> fail(std::string message) {
        error = std::move(message);
        return std::nullopt;
    }
    // `after` counts from a[0], the kind included. For `expect text Menu/Title Hello there`, skip
    // is 1 and rest(2) passes three words, giving "Hello there".
    std::string rest(std::size_t after) const { return ScriptText::restAfter(line, skip + after); }
    // Does not check `i`, so the caller must have tested the word count. On failure the error is
    // already set and the caller only has to return nullopt.
    std::optional<float> number(std::size_t i) {
        auto value = ScriptText::number(a[i]);
        if (!value)
            fail("expect " + a[0] + ": " + engine::quotedInput(a[i]) + " is not a number");
        return value;
    }
};

RaisedArgument raisedArgument(const std::string& word) {
    // The braces fill the members by position, so this order must match RaisedArgument's.
    RaisedArgument argument{word, ScriptText::preciseNumber(word), std::nullopt,
                            ScriptText::point(word)};
    // Any other word leaves the flag empty, which keeps "not a flag" apart from false.
    if (word == "true" || word == "false")
        argument.flag = word == "true";
    return argument;
}

// `log TEXT`, `log ~TEXT`, `analytics NAME`, each also after "no"; the kind is a[k].
std::optional<Check> textCheck(Reader& r, std::size_t k, bool absent) {
    const std::string& kind = r.a[k];
    const std::string name = (absent ? "expect no " : "expect ") + kind;
    std::string text = r.rest(k + 1);
    // The tilde is a mark for log only; in an analytics name it stays part of the name.
    const bool partial = kind == "log" && text.starts_with('~');
    if (partial)
        text.erase(0, 1);
    // Tested after the tilde is removed, so a lone `log ~` is refused too.
    if (text.empty())
        return r.fail(name + " takes a text");
    if (kind == "log")
        return LogCheck{text, partial, absent};
    return AnalyticsCheck{text, absent};
}

// `raised CHANNEL [ARGS]`, also after "no"; the kind is a[k].
std::optional<Check> raisedCheck(Reader& r, std::size_t k, bool absent) {
    const auto& a = r.a;
    // The kind and the channel are both needed: with "no" in front k is 1, so at least three
    // words.
    if (a.size() < k + 2)
        return r.fail(std::string(absent ? "expect no raised" : "expect raised") +
                      " takes a channel and its arguments, if any");
    if (!engine::ChannelWatch::known(a[k + 1]))
        return r.fail("no channel named " + engine::quotedInput(a[k + 1]));
    RaisedCheck check{a[k + 1], std::nullopt, r.rest(k + 2), absent};
    // Without argument words the list stays unset rather than empty, so a check that names only
    // the channel can be told apart.
    if (a.size() > k + 2) {
        check.arguments.emplace();
        for (std::size_t i = k + 2; i < a.size(); ++i)
            check.arguments->push_back(raisedArgument(a[i]));
    }
    return check;
}

// Here a[0] is "no" and the kind is a[1]. A lone "no" gives an empty kind, which matches no branch
// and ends in the last error.
std::optional<Check> absentCheck(Reader& r) {
    const auto& a = r.a;
    const std::string kind = a.size() > 1 ? a[1] : "";
    if (kind == "log" || kind == "analytics")
        return textCheck(r, 1, true);
    if (kind == "raised")
        return raisedCheck(r, 1, true);
    if (kind == "pref") {
        if (a.size() != 3)
            return r.fail("expect no pref takes one key");
        return NoPrefCheck{a[2]};
    }
    return r.fail("expect no takes log, analytics, pref or raised");
}

} // namespace

std::optional<Check> CheckParser::parse(const std::vector<std::string>& a, const std::string& line,
                                        std::size_t skip, std::string& error) {
    // Must come before a[0] is read below.
    if (a.empty()) {
        error = std::string("expect needs a kind: ") + kKinds;
        return std::nullopt;
    }
    Reader r{a, line, skip, error};
    const std::string& kind = a[0];
    // The lambda returns bool, so fail's own result is dropped; the error is already written and
    // the callers return nullopt themselves.
    auto onePath = [&]() -> bool {
        if (a.size() == 2)
            return true;
        r.fail("expect " + kind + " takes one object path");
        return false;
    };
    if (kind == "no")
        return absentCheck(r);
    if (kind == "active" || kind == "inactive") {
        if (!onePath())
            return std::nullopt;
        return ActiveCheck{a[1], kind == "active"};
    }
    if (kind == "interactable" || kind == "notinteractable") {
        if (!onePath())
            return std::nullopt;
        return InteractableCheck{a[1], kind == "interactable"};
    }
    if (kind == "playing" || kind == "stopped") {
        if (!onePath())
            return std::nullopt;
        return PlayingCheck{a[1], kind == "playing"};
    }
    if (kind == "pref" || kind == "const") {
        if (a.size() < 3)
            return r.fail("expect " + kind + " takes a name and a value");
        // The value runs to the end of the line, so it may hold several words.
        const std::string value = r.rest(2);
        if (kind == "const")
            return ConstCheck{a[1], value};
        // A value that does not read as a number is no error here: the text is kept and the number
        // stays empty.
        return PrefCheck{a[1], value, ScriptText::number(value)};
    }
    if (kind == "text") {
        if (a.size() < 2)
            return r.fail("expect text takes an object path and a text");
        // With nothing after the path the text is empty, which is accepted, unlike in textCheck.
        return TextCheck{a[1], r.rest(2)};
    }
    if (kind == "fill") {
        if (a.size() != 3 && a.size() != 4)
            return r.fail("expect fill takes an object path, a value and an optional tolerance");
        const auto value = r.number(2);
        // The fourth word is read only when present; otherwise the tolerance is 0.001.
        const auto tolerance = a.size() > 3 ? r.number(3) : std::optional<float>(0.001f);
        if (!value || !tolerance)
            return std::nullopt;
        return FillCheck{a[1], *value, *tolerance};
    }
    if (kind == "log" || kind == "analytics")
        return textCheck(r, 0, false);
    if (kind == "timescale") {
        if (a.size() != 2)
            return r.fail("expect timescale takes one value");
        // Read by preciseNumber, as raised arguments are, so the message is built here instead of
        // in Reader::number.
        const auto value = ScriptText::preciseNumber(a[1]);
        if (!value)
            return r.fail("expect timescale: " + engine::quotedInput(a[1]) + " is not a number");
        return TimeScaleCheck{*value};
    }
    if (kind == "scene") {
        if (a.size() != 2)
            return r.fail("expect scene takes one scene name");
        return SceneCheck{a[1]};
    }
    if (kind == "volume") {
        if (a.size() != 3)
            return r.fail("expect volume takes an object path and a value");
        const auto value = r.number(2);
        if (!value)
            return std::nullopt;
        return VolumeCheck{a[1], *value};
    }
    if (kind == "position") {
        // Six words: the kind, the path, X Y Z at 2 to 4 and the tolerance at 5.
        if (a.size() != 6)
            return r.fail("expect position takes an object path, X Y Z and a tolerance");
        glm::vec3 position{0.0f};
        for (int i = 0; i < 3; ++i) {
            const auto value = r.number(2 + i);
            if (!value)
                return std::nullopt;
            position[i] = *value;
        }
        const auto tolerance = r.number(5);
        if (!tolerance)
            return std::nullopt;
        // Zero is accepted.
        if (*tolerance < 0)
            return r.fail("expect position: the tolerance " + engine::quotedInput(a[5]) +
                          " is negative");
        return PositionCheck{a[1], position, *tolerance};
    }
    if (kind == "raised")
        return raisedCheck(r, 0, false);
    return r.fail("unknown check " + engine::quotedInput(kind));
}

} // namespace app
