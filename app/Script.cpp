/*
 * Turns the text of a script into a list of typed commands, each kept with its line number,
 * without running any of them. Loading reads the file and hands its text to the parser, which cuts
 * comments, splits a line into words and looks up the first word in a table of verb parsers. A
 * verb parser gets the line and returns a command, or nothing with a message to which the caller
 * adds the line number. The first bad line ends the parse, so a script is either complete or not
 * there at all.
 */
#include "Script.h"

#include "CheckParser.h"
#include "ScriptText.h"
#include "engine/Engine.h"
#include "engine/QuotedInput.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace app {
namespace {

// The words of one line after its verb, and the line itself (comment removed).
struct Line {
    // The fields are references into locals of Script::parse, so a Line is good only during the
    // verb parser's call; what a command keeps is copied out of it.
    const std::string& verb;
    const std::vector<std::string>& args;
    const std::string& text;
};

using Parsed = std::optional<Command>;
using VerbParser = std::function<Parsed(const Line&, std::string& error)>;

Parsed refuse(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

// The count leaves out the verb: for "wait 1 2" there are two arguments and the message says that
// wait takes 1.
bool argumentCount(const Line& l, std::size_t count, std::string& error) {
    if (l.args.size() == count)
        return true;
    error = l.verb + " takes " + std::to_string(count) + " argument(s)";
    return false;
}

Parsed waitSeconds(const Line& l, std::string& error) {
    if (!argumentCount(l, 1, error))
        return std::nullopt;
    // The test below is for a missing value, not for zero, so a parsed 0 is accepted.
    const auto seconds = ScriptText::seconds(l.args[0]);
    if (!seconds)
        return refuse(error,
                      "wait: " + engine::quotedInput(l.args[0]) + " is not a number of seconds");
    return WaitSeconds{*seconds};
}

Parsed waitFrames(const Line& l, std::string& error) {
    if (!argumentCount(l, 1, error))
        return std::nullopt;
    const auto frames = ScriptText::frameCount(l.args[0]);
    if (!frames)
        return refuse(error, "frames: " + engine::quotedInput(l.args[0]) +
                                 " is not a whole number of frames");
    return WaitFrames{*frames};
}

// Builds one parser per action, so press, release and click share their code. The action is
// captured by value because the returned function stays in the verb table long after this call.
VerbParser control(ControlCommand::Action action) {
    return [action](const Line& l, std::string& error) -> Parsed {
        if (!argumentCount(l, 1, error))
            return std::nullopt;
        return ControlCommand{action, l.args[0]};
    };
}

Parsed slide(const Line& l, std::string& error) {
    if (!argumentCount(l, 2, error))
        return std::nullopt;
    const auto value = ScriptText::number(l.args[1]);
    if (!value)
        return refuse(error, "slide: " + engine::quotedInput(l.args[1]) + " is not a number");
    return SlideCommand{l.args[0], *value};
}

Parsed steer(const Line& l, std::string& error) {
    if (!argumentCount(l, 1, error))
        return std::nullopt;
    return SteerCommand{l.args[0]};
}

Parsed axis(const Line& l, std::string& error) {
    if (!argumentCount(l, 2, error))
        return std::nullopt;
    const std::string& name = l.args[0];
    // The comparison is exact, including case. Refusing a wrong name here means that no command of
    // the script runs, instead of a feed to an axis nobody reads. The message repeats the list, so
    // the two change together.
    if (name != "Horizontal" && name != "Vertical" && name != "Horizontal_Touch")
        return refuse(error, "axis: " + engine::quotedInput(name) +
                                 " is not an axis the game reads (Horizontal, Vertical, "
                                 "Horizontal_Touch)");
    const auto value = ScriptText::number(l.args[1]);
    if (!value)
        return refuse(error, "axis: " + engine::quotedInput(l.args[1]) + " is not a number");
    return AxisCommand{name, *value};
}

// touch down|move|up ID X Y, touch cancel ID
Parsed touch(const Line& l, std::string& error) {
    using Phase = TouchCommand::Phase;
    static const std::map<std::string, Phase> phases = {
        {"down", Phase::Down}, {"move", Phase::Move}, {"up", Phase::Up}, {"cancel", Phase::Cancel}};
    const auto& a = l.args;
    // No arguments at all is treated like an unknown word, which avoids reading a[0] of an empty
    // list.
    const auto phase = a.empty() ? phases.end() : phases.find(a[0]);
    // The lookup result must be tested first, since the size test reads `phase->second`. "down 1
    // 10 20" has four words, "cancel 1" two.
    if (phase == phases.end() || a.size() != (phase->second == Phase::Cancel ? 2u : 4u))
        return refuse(error, "touch takes \"down|move|up ID X Y\" or \"cancel ID\"");
    const auto pointer = ScriptText::wholeNumber(a[1]);
    if (!pointer || *pointer < 0)
        return refuse(error, "touch: " + engine::quotedInput(a[1]) +
                                 " is not a pointer id (a whole number from 0)");
    glm::vec2 point{0.0f};
    // A cancel has no a[2] or a[3], so the loop does not run for it and the point stays at 0, 0.
    for (int i = 0; i < 2 && phase->second != Phase::Cancel; ++i) {
        const auto value = ScriptText::number(a[2 + i]);
        if (!value)
            return refuse(error, "touch: " + engine::quotedInput(a[2 + i]) + " is not a number");
        point[i] = *value;
    }
    return TouchCommand{phase->second, *pointer, point};
}

Parsed key(const Line& l, std::string& error) {
    if (!argumentCount(l, 2, error))
        return std::nullopt;
    if (l.args[0] != "back" || (l.args[1] != "down" && l.args[1] != "up"))
        return refuse(error, "key takes \"back down\" or \"back up\"");
    return BackKeyCommand{l.args[1] == "down"};
}

Parsed ad(const Line& l, std::string& error) {
    if (!argumentCount(l, 1, error))
        return std::nullopt;
    const std::string& word = l.args[0];
    if (word != "available" && word != "unavailable" && word != "complete" && word != "close")
        return refuse(error, "ad takes available, unavailable, complete or close");
    return AdCommand{word};
}

Parsed set(const Line& l, std::string& error) {
    const auto& a = l.args;
    // Three words is a minimum, not an exact count, because the value may itself hold spaces.
    if (a.size() < 3 || (a[0] != "pref" && a[0] != "const"))
        return refuse(error, "set takes \"pref KEY VALUE\" or \"const NAME VALUE\"");
    // The 3 counts "set", the kind and the key. The value comes from the line's text, since the
    // split words no longer show the spacing between them.
    const std::string value = ScriptText::restAfter(l.text, 3);
    if (a[0] == "pref") {
        // The order decides the stored type: 7 becomes a whole number, 0.5 a number and anything
        // else text. With the number test first, 7 would not be kept as a whole number.
        if (const auto whole = ScriptText::wholeNumber(value))
            return SetPrefCommand{a[1], *whole};
        if (const auto number = ScriptText::number(value))
            return SetPrefCommand{a[1], *number};
        return SetPrefCommand{a[1], value};
    }
    std::string problem;
    const auto constant = parseConstant(a[1], value, problem);
    if (!constant)
        return refuse(error, "set const: " + problem);
    return SetConstCommand{a[1], *constant};
}

Parsed load(const Line& l, std::string& error) {
    if (!argumentCount(l, 1, error))
        return std::nullopt;
    if (!engine::Engine::isValidSceneName(l.args[0]))
        return refuse(error, "load: invalid scene name " + engine::quotedInput(l.args[0]) +
                                 " (letters, digits and _ only)");
    return LoadCommand{l.args[0]};
}

Parsed screen(const Line& l, std::string& error) {
    if (!argumentCount(l, 3, error))
        return std::nullopt;
    const auto width = ScriptText::wholeNumber(l.args[0]);
    const auto height = ScriptText::wholeNumber(l.args[1]);
    const auto dpi = ScriptText::number(l.args[2]);
    // The missing-value tests come before the comparisons, which read the values.
    if (!width || !height || !dpi || *width <= 0 || *height <= 0 || *dpi <= 0)
        return refuse(error, "screen takes a width and a height in pixels (whole numbers) and a "
                             "dpi, all above 0");
    return ScreenCommand{engine::Screen{*width, *height, *dpi}};
}

// clock advance SECONDS; a negative count sets the clock back.
Parsed clock(const Line& l, std::string& error) {
    if (!argumentCount(l, 2, error))
        return std::nullopt;
    if (l.args[0] != "advance")
        return refuse(error, "clock takes \"advance SECONDS\"");
    const auto seconds = ScriptText::signedSeconds(l.args[1]);
    if (!seconds)
        return refuse(error, "clock advance: " + engine::quotedInput(l.args[1]) +
                                 " is not a number of seconds from -1000000 to 1000000");
    return ClockCommand{*seconds};
}

Parsed expect(const Line& l, std::string& error) {
    // The words in `l.args` start after the verb but `l.text` still includes it; the 1 tells the
    // check parser how many words of the text to pass over.
    auto check = CheckParser::parse(l.args, l.text, 1, error);
    if (!check)
        return std::nullopt;
    return ExpectCommand{std::move(*check)};
}

// until <check> within S; "until expect text X 3 within 5" and "until text X 3 within 5" mean
// the same. The last "within" ends the check; an earlier one belongs to its text.
Parsed until(const Line& l, std::string& error) {
    const auto& a = l.args;
    std::optional<double> seconds;
    // Four words leave at least two for the check in front of "within SECONDS", so the ranges
    // taken below cannot run backwards.
    if (a.size() >= 4 && a[a.size() - 2] == "within")
        seconds = ScriptText::seconds(a.back());
    if (!seconds)
        return refuse(error, "until takes a check and \"within SECONDS\"");
    // Counts the words of the text before the check. For "until expect text X 3 within 5" it is 2
    // and the check words are text, X, 3; without "expect" it is 1 and the same three words
    // remain. `a` lacks the verb, hence `skip - 1`.
    const std::size_t skip = a[0] == "expect" ? 2 : 1;
    const std::vector<std::string> checkWords(a.begin() + (skip - 1), a.end() - 2);
    // The last word has parsed as seconds, so it cannot contain "within" and rfind lands on the
    // keyword itself.
    auto check =
        CheckParser::parse(checkWords, l.text.substr(0, l.text.rfind("within")), skip, error);
    if (!check)
        return std::nullopt;
    return UntilCommand{std::move(*check), *seconds};
}

const std::map<std::string, VerbParser>& verbs() {
    using Action = ControlCommand::Action;
    // Built on the first call and shared afterwards. A new verb needs an entry here, or its lines
    // are refused as unknown commands.
    static const std::map<std::string, VerbParser> table = {
        {"wait", waitSeconds},
        {"frames", waitFrames},
        {"press", control(Action::Press)},
        {"release", control(Action::Release)},
        {"click", control(Action::Click)},
        {"slide", slide},
        {"steer", steer},
        {"axis", axis},
        {"touch", touch},
        {"key", key},
        {"ad", ad},
        {"set", set},
        {"load", load},
        {"screen", screen},
        {"clock", clock},
        {"expect", expect},
        {"until", until},
    };
    return table;
}

} // namespace

// Text without commands gives an empty script, not an error. `error` is set only on failure.
std::optional<Script> Script::parse(const std::string& path, const std::string& text,
                                    ScriptError& error) {
    Script script;
    script.path = path;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the numbers match the file as an
        // editor shows it, starting at 1.
        ++lineNo;
        // The cut comes before the split and knows no quoting: "set pref K a#b" stores "a".
        // Without a '#', find returns npos and substr keeps the whole line.
        const std::string line = raw.substr(0, raw.find('#'));
        const auto words = ScriptText::words(line);
        if (words.empty())
            continue;
        const auto verb = verbs().find(words[0]);
        if (verb == verbs().end()) {
            error = {lineNo, "unknown command " + engine::quotedInput(words[0])};
            return std::nullopt;
        }
        const std::vector<std::string> args(words.begin() + 1, words.end());
        std::string problem;
        auto command = verb->second(Line{words[0], args, line}, problem);
        if (!command) {
            error = {lineNo, std::move(problem)};
            return std::nullopt;
        }
        script.commands.push_back({lineNo, std::move(*command)});
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, ScriptError& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = {0, "cannot read the script: it is a folder"};
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        error = {0, "cannot open the script"};
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The file is tested, not `text`: inserting an empty file's buffer sets the fail state on
    // `text`, yet an empty script is valid.
    if (file.bad()) {
        error = {0, "cannot read the script"};
        return std::nullopt;
    }
    return parse(path, text.str(), error);
}

} // namespace app
