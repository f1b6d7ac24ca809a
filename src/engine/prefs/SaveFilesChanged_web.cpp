#include "engine/prefs/SaveFilesChanged.h"

#include <emscripten.h>

namespace engine {

// The page mounts the save folder on IndexedDB (web/SaveFolder.js) and keeps the copying state.
void saveFilesChanged() {
    EM_ASM({
        if (Module.persistSaveFolder)
            Module.persistSaveFolder();
    });
}

} // namespace engine
