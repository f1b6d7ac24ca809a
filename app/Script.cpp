#include "Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace app {
namespace {

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A finite number that fits a float (from_chars alone also takes "inf" and "nan", and the
// runner reads values as floats).
bool isNumber(const std::string& text) {
    float value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Seconds a script may wait at most: about eleven days of frames.
constexpr double kMaxSeconds = 1e6;

bool isDuration(const std::string& text) {
    return isNumber(text) && text[0] != '-' && std::stod(text) <= kMaxSeconds;
}

bool isFrameCount(const std::string& text) {
    long value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0 && value <= kMaxSeconds * 60;
}

// Text after the first `skip` words of a line, trimmed: the free-text argument of a check.
std::string restAfter(const std::string& line, std::size_t skip) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
    }
    const auto start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos)
        return {};
    const auto stop = line.find_last_not_of(" \t\r");
    return line.substr(start, stop - start + 1);
}

struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;
};

// Checks the arguments of an `expect` (words after "expect"); empty when fine.
std::string checkExpect(const std::vector<std::string>& a, const std::string& raw,
                        std::vector<std::string>& out, std::size_t skip) {
    if (a.empty())
        return "expect needs a kind: active, inactive, pref, const, text, fill, log, analytics";
    const std::string& kind = a[0];
    out = {kind};
    if (kind == "active" || kind == "inactive") {
        if (a.size() != 2)
            return "expect " + kind + " takes one object path";
        out.push_back(a[1]);
    } else if (kind == "pref" || kind == "const") {
        if (a.size() < 3)
            return "expect " + kind + " takes a name and a value";
        out.push_back(a[1]);
        out.push_back(restAfter(raw, skip + 2));
    } else if (kind == "text") {
        if (a.size() < 2)
            return "expect text takes an object path and a text";
        out.push_back(a[1]);
        out.push_back(restAfter(raw, skip + 2));
    } else if (kind == "fill") {
        if (a.size() != 3 && a.size() != 4)
            return "expect fill takes an object path, a value and an optional tolerance";
        for (std::size_t i = 2; i < a.size(); ++i)
            if (!isNumber(a[i]))
                return "expect fill: \"" + a[i] + "\" is not a number";
        out.insert(out.end(), a.begin() + 1, a.end());
    } else if (kind == "log" || kind == "analytics") {
        if (a.size() < 2)
            return "expect " + kind + " takes a text";
        out.push_back(restAfter(raw, skip + 1));
    } else {
        return "unknown check \"" + kind + "\"";
    }
    return {};
}

} // namespace

std::optional<Script> Script::parse(const std::string& path, const std::string& text,
                                    ScriptError& error) {
    static const std::map<std::string, Shape> simple = {
        {"wait", {1, 1}},    {"frames", {1, 1}}, {"press", {1, 1}},
        {"release", {1, 1}}, {"click", {1, 1}},  {"axis", {2, 2}},
        {"key", {2, 2}},     {"ad", {1, 1}},     {"steer", {1, 1}},
    };
    Script script;
    script.path = path;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        const auto hash = raw.find('#');
        const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty())
            continue;
        auto fail = [&](std::string message) {
            error = {lineNo, std::move(message)};
            return std::nullopt;
        };
        ScriptCommand cmd{lineNo, words[0], {}};
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (cmd.verb == "expect") {
            if (auto problem = checkExpect(args, line, cmd.args, 1); !problem.empty())
                return fail(problem);
        } else if (cmd.verb == "until") {
            // until <expect check...> within S
            if (args.size() < 4 || args[args.size() - 2] != "within" || !isDuration(args.back()))
                return fail("until takes a check and \"within SECONDS\"");
            // "until expect text X 3 within 5" and "until text X 3 within 5" mean the same.
            const std::size_t skip = args[0] == "expect" ? 2 : 1;
            const auto withinPos = line.rfind("within");
            const std::vector<std::string> checkWords(args.begin() + (skip - 1), args.end() - 2);
            if (auto problem = checkExpect(checkWords, line.substr(0, withinPos), cmd.args, skip);
                !problem.empty())
                return fail(problem);
            cmd.args.push_back(args.back());
        } else if (auto it = simple.find(cmd.verb); it != simple.end()) {
            if (args.size() < it->second.minArgs || args.size() > it->second.maxArgs)
                return fail(cmd.verb + " takes " + std::to_string(it->second.minArgs) +
                            " argument(s)");
            if (cmd.verb == "wait" && !isDuration(args[0]))
                return fail("wait: \"" + args[0] + "\" is not a number of seconds");
            if (cmd.verb == "frames" && !isFrameCount(args[0]))
                return fail("frames: \"" + args[0] + "\" is not a whole number of frames");
            if (cmd.verb == "axis" && !isNumber(args[1]))
                return fail("axis: \"" + args[1] + "\" is not a number");
            if (cmd.verb == "key" && (args[0] != "back" || (args[1] != "down" && args[1] != "up")))
                return fail("key takes \"back down\" or \"back up\"");
            if (cmd.verb == "ad" && args[0] != "available" && args[0] != "unavailable" &&
                args[0] != "complete" && args[0] != "close")
                return fail("ad takes available, unavailable, complete or close");
            cmd.args = args;
        } else {
            return fail("unknown command \"" + cmd.verb + "\"");
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, ScriptError& error) {
    std::ifstream file(path);
    if (!file) {
        error = {0, "cannot open the script"};
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(path, text.str(), error);
}

} // namespace app
