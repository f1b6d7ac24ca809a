/*
 * Words the refusal of a load past its budget: a limit of 2097152 reads "2 MiB", one of 1572864
 * "1572864 bytes".
 */
#include "engine/scene/LoadBudget.h"

namespace engine {

std::string LoadBudget::exceededError() const {
    constexpr std::size_t kMiB = 1024 * 1024;
    const std::string budget = limit_ % kMiB == 0 ? std::to_string(limit_ / kMiB) + " MiB"
                                                  : std::to_string(limit_) + " bytes";
    return "this load would take more memory than its budget of " + budget;
}

} // namespace engine
