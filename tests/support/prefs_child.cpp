// Writes save values frame by frame until it is killed: usage `prefs_child PATH`.
// Each frame sets "frame" and three values named after it, commits, then prints
// "committed N" on stdout, so the parent knows what must survive a kill.
#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_child PATH\n");
        return 2;
    }
    engine::Log log;
    log.addSink(engine::Log::stderrSink());
    engine::SqliteStore store(argv[1], log);
    if (!store.persistent())
        return 3;
    // Bounded so a child whose parent vanished does not write forever.
    for (int frame = 1; frame <= 1'000'000; ++frame) {
        const std::string suffix = "." + std::to_string(frame);
        store.setInt("frame", frame);
        store.setInt("int" + suffix, frame * 7);
        store.setFloat("float" + suffix, frame * 0.25f);
        store.setString("text" + suffix, "frame" + suffix);
        store.commit();
        if (std::printf("committed %d\n", frame) < 0 || std::fflush(stdout) != 0)
            return 4;
    }
    return 0;
}
