#include "engine/BlockPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned, so touching a freed object or component is still reported.
#define IRONSHIFT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define IRONSHIFT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define IRONSHIFT_POISON(p, n) ((void)(p), (void)(n))
#define IRONSHIFT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::pool {
namespace {

constexpr std::size_t kClasses = kMaxBlock / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024; // also the alignment, so a block finds its chunk

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    Arena* arena = nullptr;
    std::size_t live = 0; // blocks handed out from it and not released
};
constexpr std::size_t kHeaderBytes = (sizeof(Chunk) + kGranule - 1) / kGranule * kGranule;

Chunk* chunkOf(void* block) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1));
}

// Slabs stay listed here for the whole process, so the leak checker sees them as reachable.
struct Registry {
    std::mutex mutex;
    std::vector<void*> slabs;
    std::atomic<std::size_t> bytes{0};
};
Registry& registry() {
    static Registry* all = new Registry; // never destroyed: blocks may be freed during exit
    return *all;
}

struct ThreadState {
    std::vector<Chunk*> cache; // empty chunks, the most recently emptied last
    Arena* loose = nullptr;    // the thread's own arena
    Arena* current = nullptr;  // where allocate() takes from; null: the loose one
    Arena* flags = nullptr;    // where allocateFlag() takes from; null: the loose one
    std::int64_t live = 0;
    char* slab = nullptr; // the rest of the last slab taken from the heap
    char* slabEnd = nullptr;
    int slabs = 0; // taken by this thread
};
// Never destroyed: a thread's last blocks may be released by static destructors.
constinit thread_local ThreadState* t_state = nullptr;
[[gnu::noinline]] ThreadState& firstState() {
    t_state = new ThreadState;
    return *t_state;
}
ThreadState& state() {
    return t_state ? *t_state : firstState();
}

// Chunks are cut from slabs of 2 MiB, which the kernel may back with huge pages: a walk over a
// large scene then misses the address cache far less. A thread's first slab keeps small pages,
// so a game whose scenes fit in it stays as small in memory as its chunks.
constexpr std::size_t kSlabBytes = 2 * 1024 * 1024;

void* mapSlab(bool hugePages) {
#if defined(MAP_ANONYMOUS) && defined(MADV_HUGEPAGE)
    // Twice the size, then the unaligned ends given back: the kernel aligns only to pages.
    const std::size_t span = 2 * kSlabBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (aligned + kSlabBytes < start + span)
        munmap(reinterpret_cast<void*>(aligned + kSlabBytes), start + span - aligned - kSlabBytes);
    void* slab = reinterpret_cast<void*>(aligned);
    if (hugePages)
        madvise(slab, kSlabBytes, MADV_HUGEPAGE); // a hint: without it the slab still works
    return slab;
#else
    (void)hugePages;
    return ::operator new (kSlabBytes, std::align_val_t{kSlabBytes});
#endif
}

void* takeChunk(ThreadState& t) {
    if (t.slab == t.slabEnd) {
        void* memory = mapSlab(/*hugePages=*/t.slabs++ > 0);
        Registry& r = registry();
        {
            std::lock_guard lock(r.mutex);
            r.slabs.push_back(memory);
        }
        r.bytes += kSlabBytes;
        t.slab = static_cast<char*>(memory);
        t.slabEnd = t.slab + kSlabBytes;
    }
    void* chunk = t.slab;
    t.slab += kChunkBytes;
    return chunk;
}

} // namespace

class Arena {
public:
    // A block of `size` bytes (a multiple of the granule) if one is at hand, else nullptr; no
    // call in it, so the common case costs a few instructions.
    void* take(std::size_t size) {
        const std::size_t index = size / kGranule - 1;
        if (FreeBlock* block = free_[index]) {
            IRONSHIFT_UNPOISON(block, size);
            free_[index] = block->next;
            ++chunkOf(block)->live;
            return block;
        }
        if (static_cast<std::size_t>(end_ - bump_) < size)
            return nullptr;
        char* block = bump_;
        bump_ += size;
        ++chunkOf(block)->live;
        IRONSHIFT_UNPOISON(block, size);
        return block;
    }

    [[gnu::noinline]] void* allocate(std::size_t size, ThreadState& t) {
        if (void* block = take(size))
            return block;
        refill(t);
        return take(size);
    }

    void release(void* block, std::size_t size, ThreadState& t) {
        Chunk* chunk = chunkOf(block);
        --chunk->live;
        if (closed_) [[unlikely]]
            return releaseClosed(block, size, chunk, t);
        auto* freed = static_cast<FreeBlock*>(block);
        const std::size_t index = size / kGranule - 1;
        freed->next = free_[index];
        free_[index] = freed;
        IRONSHIFT_POISON(block, size);
    }

    void close(ThreadState& t) {
        closed_ = true;
        // The bump chunk counts as in use until now; every chunk already empty goes back.
        bump_ = end_ = nullptr;
        std::vector<Chunk*> chunks = std::move(chunks_);
        for (Chunk* chunk : chunks)
            if (chunk->live == 0)
                recycle(chunk, t);
            else
                chunks_.push_back(chunk);
        if (chunks_.empty())
            delete this;
    }

private:
    // Nothing is taken from a closed arena again: an emptied chunk goes back whole.
    [[gnu::noinline]] void releaseClosed(void* block, std::size_t size, Chunk* chunk,
                                         ThreadState& t) {
        IRONSHIFT_POISON(block, size);
        if (chunk->live == 0)
            recycle(chunk, t);
    }

    void refill(ThreadState& t) {
        Chunk* chunk;
        if (!t.cache.empty()) {
            chunk = t.cache.back();
            t.cache.pop_back();
        } else {
            void* memory = takeChunk(t);
            chunk = ::new (memory) Chunk;
            IRONSHIFT_POISON(reinterpret_cast<char*>(memory) + kHeaderBytes,
                             kChunkBytes - kHeaderBytes);
        }
        chunk->arena = this;
        chunk->live = 0;
        chunks_.push_back(chunk);
        // The rest of the old chunk stays unused until this arena closes: it is under 1 KiB.
        bump_ = reinterpret_cast<char*>(chunk) + kHeaderBytes;
        end_ = reinterpret_cast<char*>(chunk) + kChunkBytes;
    }

    void recycle(Chunk* chunk, ThreadState& t) {
        chunk->arena = nullptr;
        t.cache.push_back(chunk);
        if (closed_) {
            auto it = std::find(chunks_.begin(), chunks_.end(), chunk);
            if (it != chunks_.end()) {
                *it = chunks_.back();
                chunks_.pop_back();
                if (chunks_.empty())
                    delete this;
            }
        }
    }

    std::array<FreeBlock*, kClasses> free_{};
    char* bump_ = nullptr;
    char* end_ = nullptr;
    std::vector<Chunk*> chunks_; // every chunk that has handed out blocks
    bool closed_ = false;
};

Arena* openArena() {
    return new Arena;
}

void closeArena(Arena* arena) noexcept {
    if (arena)
        arena->close(state());
}

ArenaScope::ArenaScope(Arena* arena, Arena* flags)
    : previous_(state().current), previousFlags_(state().flags) {
    state().current = arena;
    state().flags = flags;
}
ArenaScope::~ArenaScope() {
    state().current = previous_;
    state().flags = previousFlags_;
}

namespace {
[[gnu::noinline]] Arena& loose(ThreadState& t) {
    if (!t.loose)
        t.loose = new Arena;
    return *t.loose;
}
} // namespace

namespace {
std::size_t roundedSize(std::size_t bytes) {
    return bytes == 0 ? kGranule : (bytes + kGranule - 1) / kGranule * kGranule;
}
} // namespace

void* allocate(std::size_t bytes) {
    if (bytes > kMaxBlock)
        return ::operator new(bytes);
    ThreadState& t = state();
    ++t.live;
    const std::size_t size = roundedSize(bytes);
    if (t.current)
        if (void* block = t.current->take(size))
            return block;
    return (t.current ? *t.current : loose(t)).allocate(size, t);
}

void* allocateFlag(std::size_t bytes) {
    assert(bytes <= kMaxBlock && "a liveness flag is small");
    ThreadState& t = state();
    ++t.live;
    return (t.flags ? *t.flags : loose(t)).allocate(roundedSize(bytes), t);
}

void release(void* block, std::size_t bytes) noexcept {
    if (!block)
        return;
    if (bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    ThreadState& t = state();
    --t.live;
    Chunk* chunk = chunkOf(block);
    assert(chunk->arena && "a block is released once, into the arena that gave it");
    chunk->arena->release(block, roundedSize(bytes), t);
}

Stats stats() {
    ThreadState& t = state();
    return Stats{t.live, registry().bytes.load(), t.cache.size()};
}

} // namespace engine::pool
