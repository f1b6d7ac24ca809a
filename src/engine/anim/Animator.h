#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// An animation state machine driven by bool parameters; switched with setEnabled.
class Animator : public Component {
public:
    static void describe(TypeBuilder<Animator>& b);

    std::string controller; // the state machine's name, for the window front end

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const; // false for a parameter never set

private:
    std::vector<std::pair<std::string, bool>> bools_; // few per animator
};

} // namespace engine
