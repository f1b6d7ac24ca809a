#pragma once
#include <stdexcept>

namespace platform {

// What an SDK throws when it refuses a call; the game's facades catch it and log it.
class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
