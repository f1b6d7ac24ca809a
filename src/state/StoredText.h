#pragma once
#include "engine/Log.h"
#include "engine/prefs/Prefs.h"

#include <optional>
#include <string>
#include <variant>

// Reads a saved text form: absent gives the default silently; a value that is not text, or text
// that does not parse, gives the default with one log line naming the key. `form` names the
// value ("duration"), `textForm` its text ("duration text").
template <class T, class Parse>
T readStoredText(const engine::Prefs& prefs, engine::Log& log, const std::string& key,
                 T defaultValue, const std::string& form, const std::string& textForm,
                 Parse parse) {
    const std::optional<engine::StoredValue> stored = prefs.find(key);
    if (!stored)
        return defaultValue;
    const std::string* text = std::get_if<std::string>(&*stored);
    if (!text) {
        log.write("Save key \"" + key + "\" does not hold text; using the default " + form);
        return defaultValue;
    }
    if (std::optional<T> parsed = parse(*text))
        return *parsed;
    log.write("Save key \"" + key + "\" holds \"" + *text + "\", which is not " + textForm +
              "; using the default " + form);
    return defaultValue;
}
