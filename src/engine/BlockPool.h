#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Small blocks for what scenes make by the thousand: objects, components, liveness flags and
// their lists.
//
// Blocks come from arenas of 64 KiB chunks. A loaded scene builds into its own arena, so its
// objects lie in creation order, one after another, and the walks over the tree read memory in
// sequence. A block freed while its arena is open goes on the arena's free list of its size and
// is handed out again first (shells, rockets and effects come and go without growth). Once a
// scene is gone its arena is closed, and each chunk goes back to the thread's cache as soon as
// its last block is released; the next scene builds in those chunks. Outside a scene build,
// blocks come from the thread's own arena, which never closes. Chunks are kept for the process.
namespace pool {

inline constexpr std::size_t kGranule = 16;    // block sizes are multiples of this
inline constexpr std::size_t kMaxBlock = 1024; // larger requests go to the global heap

class Arena;

// A new arena for one scene; blocks are taken from it only inside an ArenaScope.
Arena* openArena();
// No more blocks from it; its chunks return as their blocks are released. Null does nothing.
void closeArena(Arena* arena) noexcept;

// Makes `arena` the one this thread allocates from until the scope ends, and `flags` the one
// liveness flags come from. Flags outlive their things while handles hold them, so they get an
// arena of their own: a held handle keeps a chunk of flags from reuse, not a chunk of objects.
class ArenaScope {
public:
    ArenaScope(Arena* arena, Arena* flags);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    Arena* previous_;
    Arena* previousFlags_;
};

// From the current arena.
void* allocate(std::size_t bytes);
// From the current arena for liveness flags.
void* allocateFlag(std::size_t bytes);
// Any block from either, on the thread that uses its arena.
void release(void* block, std::size_t bytes) noexcept;

// A walk over a scene's tree meets its objects in the order they were built, which is their
// order in the arena. Fetching the memory some way past the one at hand (about twenty objects
// with a component each) hides the wait for the next ones once a scene outgrows the caches.
// Only a hint: the processor drops it where nothing is mapped, and nothing is read from it.
namespace fetch {
inline constexpr std::uintptr_t kDistance = 6 * 1024;
inline constexpr std::uintptr_t kBytes = 5 * 64; // an object and its component
inline void span(std::uintptr_t at, bool forWrite) {
    for (std::uintptr_t line = 0; line < kBytes; line += 64) {
        if (forWrite)
            __builtin_prefetch(reinterpret_cast<const void*>(at + line), 1);
        else
            __builtin_prefetch(reinterpret_cast<const void*>(at + line));
    }
}
} // namespace fetch

inline void prefetchAhead(const void* block, bool forWrite = false) {
    fetch::span(reinterpret_cast<std::uintptr_t>(block) + fetch::kDistance, forWrite);
}
// The same for a walk going the other way, from the end of the tree to its start.
inline void prefetchBehind(const void* block) {
    fetch::span(reinterpret_cast<std::uintptr_t>(block) - fetch::kDistance, false);
}

struct Stats {
    std::int64_t liveBlocks = 0;   // handed out and not yet released, on this thread
    std::size_t reservedBytes = 0; // chunks taken from the heap by every thread
    std::size_t cachedChunks = 0;  // this thread's chunks waiting for the next arena
};
Stats stats();

} // namespace pool

} // namespace engine
