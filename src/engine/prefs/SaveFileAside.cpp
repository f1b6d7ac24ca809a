/*
 * Renames an unusable save file and its sidecars to one free, time-stamped name, keeping each
 * suffix so that SQLite can still match them to the file.
 */
#include "engine/prefs/SaveFileAside.h"

#include <ctime>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool anyExists(const std::string& name) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(name, ec)))
        return true;
    for (const char* suffix : saveFileSidecars)
        if (fs::exists(fs::symlink_status(name + suffix, ec)))
            return true;
    return false;
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

} // namespace

std::optional<std::string> moveSaveFileAside(const std::string& path, std::string& reason) {
    const std::string base = path + ".corrupt-" + localStamp();
    std::string target = base;
    // rename() would replace an existing file, so a name is free only when no sidecar has it
    // either; a second move within the same second gets -2.
    for (int n = 2; anyExists(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        reason = "cannot rename it to " + target + ": " + ec.message();
        return std::nullopt;
    }
    // The main file already has its new name here, even if a sidecar then fails to follow.
    for (const char* suffix : saveFileSidecars) {
        const std::string sidecar = path + suffix;
        if (!fs::exists(fs::symlink_status(sidecar, ec)))
            continue;
        fs::rename(sidecar, target + suffix, ec);
        if (ec) {
            reason = "cannot rename " + sidecar + " to " + target + suffix + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

} // namespace engine
