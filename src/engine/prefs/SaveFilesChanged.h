#pragma once

namespace engine {

// Called after the save store changed its files (a commit, a bad file moved aside). A desktop's
// files are already where they last; a page's live in memory until they are copied to the
// browser's persistent storage, which this starts (one copy at a time, another after it when
// more changed meanwhile).
void saveFilesChanged();

} // namespace engine
