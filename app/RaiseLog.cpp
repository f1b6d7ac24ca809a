/*
 * Records what the game's channels raise and answers script checks from that record. The
 * constructor installs a callback that holds `this`, and the destructor replaces it with an empty
 * one so that no raise reaches a dead object. The callback appends to `raises_` only when the
 * raise's key is new to `distinct_`; the record is therefore in order of first occurrence, and its
 * counts are of distinct raises.
 */
#include "RaiseLog.h"

#include <cmath>
#include <sstream>

namespace app {
namespace {

constexpr double kNumberTolerance = 0.0001;
constexpr float kPointTolerance = 0.001f;
constexpr std::size_t kRaisesDescribed = 5;

// The raised argument's kind decides which reading of the script's word is compared; a word
// without that reading does not match. A wanted 3 accepts a raised 3.00005 but not 3.001.
bool argumentMatches(const RaisedArgument& want, const engine::WatchedArg& got) {
    using Kind = engine::WatchedArg::Kind;
    switch (got.kind) {
    case Kind::Number:
        return want.number && std::fabs(*want.number - got.number) <= kNumberTolerance;
    case Kind::Flag:
        return want.flag && *want.flag == got.flag;
    case Kind::Text:
    case Kind::Object:
        return want.word == got.text;
    case Kind::Point:
        if (!want.point)
            return false;
        // Each axis is compared on its own, so a point may be off by the tolerance on all three at
        // once.
        for (int i = 0; i < 3; ++i)
            if (std::fabs((*want.point)[i] - got.point[i]) > kPointTolerance)
                return false;
        return true;
    }
    return false;
}

} // namespace

RaiseLog::RaiseLog() {
    engine::ChannelWatch::setWatcher(
        [this](const std::string& channel, const std::vector<engine::WatchedArg>& args) {
            // A raise repeated with the same arguments (every frame, say) is kept once, so a
            // long run does not grow the record without end.
            std::ostringstream key;
            key.precision(17); // exact, so no two raises a check tells apart are merged
            key << channel;
            // The separator in front of each argument keeps neighbours from running together in
            // the key.
            for (const auto& arg : args)
                key << '\x1f' << arg.number << ',' << arg.flag << ',' << arg.text << ','
                    << arg.point.x << ',' << arg.point.y << ',' << arg.point.z;
            if (distinct_.insert(key.str()).second)
                raises_.push_back({channel, args});
        });
}

RaiseLog::~RaiseLog() {
    engine::ChannelWatch::setWatcher({});
}

bool RaiseLog::matches(const RaisedCheck& check, const std::vector<engine::WatchedArg>& args) {
    if (!check.arguments)
        return true;
    // A single text argument is the rest of the line, spaces and all.
    if (args.size() == 1 && args[0].kind == engine::WatchedArg::Kind::Text)
        return args[0].text == check.rest;
    // From here on the counts must agree: a check for "1" does not match a raise with 1 and 2.
    if (args.size() != check.arguments->size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!argumentMatches((*check.arguments)[i], args[i]))
            return false;
    return true;
}

bool RaiseLog::seen(const RaisedCheck& check) const {
    for (const auto& raise : raises_)
        if (raise.channel == check.channel && matches(check, raise.args))
            return true;
    return false;
}

std::string RaiseLog::format(const engine::WatchedArg& arg) {
    using Kind = engine::WatchedArg::Kind;
    // The stream's default of six significant digits applies, so 1234567 shows as 1.23457e+06.
    // This is for messages; matching uses the unrounded values.
    std::ostringstream out;
    switch (arg.kind) {
    case Kind::Number:
        out << arg.number;
        break;
    case Kind::Flag:
        out << (arg.flag ? "true" : "false");
        break;
    case Kind::Text:
    case Kind::Object:
        out << arg.text;
        break;
    case Kind::Point:
        out << arg.point.x << ',' << arg.point.y << ',' << arg.point.z;
        break;
    }
    return out.str();
}

std::string RaiseLog::describe(const std::string& channel) const {
    std::vector<const Raise*> found;
    for (const auto& raise : raises_)
        if (raise.channel == channel)
            found.push_back(&raise);
    if (found.empty())
        return "no raise";
    std::ostringstream out;
    out << found.size() << (found.size() == 1 ? " raise" : " raises");
    // With 8 raises `first` is 3, so entries 3 to 7 are written after "8 raises, the last 5 with".
    // With 5 or fewer it is 0 and all are written.
    const std::size_t first = found.size() > kRaisesDescribed ? found.size() - kRaisesDescribed : 0;
    if (first > 0)
        out << ", the last " << kRaisesDescribed;
    out << " with";
    for (std::size_t i = first; i < found.size(); ++i) {
        out << " (";
        for (std::size_t j = 0; j < found[i]->args.size(); ++j)
            out << (j ? " " : "") << format(found[i]->args[j]);
        out << ')';
    }
    return out.str();
}

} // namespace app
