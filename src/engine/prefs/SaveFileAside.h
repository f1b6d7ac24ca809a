#pragma once
#include <array>
#include <optional>
#include <string>

namespace engine {

// Files SQLite keeps beside a save file; they travel with it when it is moved aside.
inline constexpr std::array<const char*, 3> saveFileSidecars = {"-wal", "-shm", "-journal"};

// Renames a save file that cannot be used, with its sidecars, to
// `<path>.corrupt-YYYYMMDD-HHMMSS` (with -2, -3... when that name is taken), so nothing is lost.
// Returns the new name, or nothing with `reason` set.
std::optional<std::string> moveSaveFileAside(const std::string& path, std::string& reason);

} // namespace engine
