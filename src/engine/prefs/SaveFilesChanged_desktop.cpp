/*
 * Does nothing, since desktop files need no further copying.
 */
#include "engine/prefs/SaveFilesChanged.h"

namespace engine {

void saveFilesChanged() {}

} // namespace engine
