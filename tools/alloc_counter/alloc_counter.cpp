// An allocation counter for the real windowed game: an LD_PRELOAD library that counts every malloc,
// calloc, realloc, aligned allocation and operator new of the whole process, frame by frame. The game
// calls iceberry_alloc_frame_mark() after each present when this library is loaded (engine/sdl/FrameProbe),
// so the counts are per shown frame; the first frames (ALLOC_COUNTER_WARMUP, 300 by default) are not
// counted. Each counted allocation is put down to the library that asked for it (the first caller that
// is not the C or C++ runtime): the game, SDL, Xlib/xcb or another, and its call site is kept.
// What comes after the last frame mark (the exit's teardown) is no frame and is left out of every figure,
// the call sites' too. At exit the report goes to $ALLOC_COUNTER_OUT (or stderr).
// tools/alloc_counter/count.sh runs it.
//
// Nothing here allocates: the tables are static, and the real allocator is glibc's own __libc_* entry.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
enum Kind { KindMalloc, KindCalloc, KindRealloc, KindAligned, KindNew, kindCount };
enum Class { ClassGame, ClassSdl, ClassXlib, ClassOther, classCount };
const char* const kindNames[kindCount] = {"malloc", "calloc", "realloc", "aligned", "operator new"};
const char* const classNames[classCount] = {"game and engine", "SDL", "Xlib/xcb (its own)",
                                            "other libraries"};

constexpr long maxFrames = 1 << 18;  // 73 minutes at 60 frames a second
constexpr int maxSites = 4096;
constexpr int depth = 32;
constexpr int gameFramesKept = 3;
constexpr int chainKept = 3;  // return addresses kept from the one that asked on

struct FrameCounts {
    std::atomic<std::uint32_t> byClass[classCount];
    std::atomic<std::uint32_t> byKind[kindCount];
    std::atomic<std::uint32_t> mainThread;
};
FrameCounts frames[maxFrames];

// A site's count holds the frames before the one its last allocation fell in; that frame's are held
// apart until a later one comes, and counted at the end only if a frame mark closed it.
struct Site {
    std::uint64_t count;
    std::uint64_t open;
    long openFrame;
    std::uintptr_t chain[chainKept];      // from the first return address outside the runtimes
    std::uintptr_t game[gameFramesKept];  // the nearest return addresses in the game's own code
    int cls;
    bool used;
};
Site sites[maxSites];
std::atomic_flag sitesLock = ATOMIC_FLAG_INIT;
std::atomic<std::uint64_t> lostSites{0};

std::atomic<long> marks{0};  // frame marks so far
long warmup = 300;
pid_t mainThread = 0;
const void* gameBase = nullptr;
bool ready = false;
// Initial-exec: the flag lives in the static TLS block, so reading it never allocates.
__attribute__((tls_model("initial-exec"))) thread_local bool busy = false;  // inside the counter

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
bool IsRuntime(const char* name) {
    return std::strncmp(name, "libc.so", 7) == 0 || std::strncmp(name, "libstdc++", 9) == 0 ||
           std::strncmp(name, "libgcc_s", 8) == 0 || std::strncmp(name, "ld-linux", 8) == 0 ||
           std::strstr(name, "alloc_counter") != nullptr;
}
int ClassOf(const Dl_info& info) {
    if (info.dli_fbase == gameBase) return ClassGame;
    const char* name = BaseName(info.dli_fname ? info.dli_fname : "");
    if (std::strncmp(name, "libSDL2", 7) == 0) return ClassSdl;
    if (std::strncmp(name, "libX", 4) == 0 || std::strncmp(name, "libxcb", 6) == 0) return ClassXlib;
    return ClassOther;
}

void KeepSite(const std::uintptr_t* chain, const std::uintptr_t* game, int cls, long frame) {
    std::uintptr_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < chainKept; ++i) h = (h ^ chain[i]) * 0x100000001b3ull;
    for (int i = 0; i < gameFramesKept; ++i) h = (h ^ game[i]) * 0x100000001b3ull;
    while (sitesLock.test_and_set(std::memory_order_acquire)) {
    }
    for (int probe = 0; probe < maxSites; ++probe) {
        Site& s = sites[(h + static_cast<std::uintptr_t>(probe)) % maxSites];
        bool same = s.used && s.cls == cls;
        for (int i = 0; same && i < chainKept; ++i) same = s.chain[i] == chain[i];
        for (int i = 0; same && i < gameFramesKept; ++i) same = s.game[i] == game[i];
        if (!s.used) {
            s.used = true;
            s.openFrame = frame;
            for (int i = 0; i < chainKept; ++i) s.chain[i] = chain[i];
            s.cls = cls;
            for (int i = 0; i < gameFramesKept; ++i) s.game[i] = game[i];
            same = true;
        }
        if (same) {
            if (s.openFrame != frame) {
                s.count += s.open;
                s.open = 0;
                s.openFrame = frame;
            }
            ++s.open;
            sitesLock.clear(std::memory_order_release);
            return;
        }
    }
    sitesLock.clear(std::memory_order_release);
    lostSites.fetch_add(1, std::memory_order_relaxed);
}

void Count(Kind kind) {
    if (!ready || busy) return;
    long frame = marks.load(std::memory_order_relaxed) - warmup;
    if (frame < 0 || frame >= maxFrames) return;
    busy = true;
    frames[frame].byKind[kind].fetch_add(1, std::memory_order_relaxed);
    void* stack[depth];
    int n = backtrace(stack, depth);
    int cls = ClassOther;
    std::uintptr_t chain[chainKept] = {}, game[gameFramesKept] = {};
    int links = 0, games = 0;
    for (int i = 1; i < n && games < gameFramesKept; ++i) {
        Dl_info info{};
        if (!dladdr(stack[i], &info)) continue;
        if (!links && IsRuntime(BaseName(info.dli_fname ? info.dli_fname : ""))) continue;
        int c = ClassOf(info);
        if (!links) cls = c;
        if (links < chainKept) chain[links++] = reinterpret_cast<std::uintptr_t>(stack[i]);
        if (c == ClassGame && cls != ClassGame) game[games++] = reinterpret_cast<std::uintptr_t>(stack[i]);
    }
    frames[frame].byClass[cls].fetch_add(1, std::memory_order_relaxed);
    if (static_cast<pid_t>(syscall(SYS_gettid)) == mainThread)
        frames[frame].mainThread.fetch_add(1, std::memory_order_relaxed);
    KeepSite(chain, game, cls, frame);
    busy = false;
}

// The report: printf-style into a fixed buffer, written with write(2).
int out = 2;
void Say(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0) {
        ssize_t written =
            write(out, line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
        (void)written;
    }
}
void Where(std::uintptr_t address, char* text, size_t size) {
    Dl_info info{};
    if (!address || !dladdr(reinterpret_cast<void*>(address), &info)) {
        std::snprintf(text, size, "-");
        return;
    }
    const char* name = info.dli_fbase == gameBase ? "game" : BaseName(info.dli_fname ? info.dli_fname : "?");
    std::uintptr_t offset = address - 1 - reinterpret_cast<std::uintptr_t>(info.dli_fbase);  // the call
    if (info.dli_sname && info.dli_fbase != gameBase)
        std::snprintf(text, size, "%s:%s+0x%lx", name, info.dli_sname,
                      static_cast<unsigned long>(address - reinterpret_cast<std::uintptr_t>(info.dli_saddr)));
    else
        std::snprintf(text, size, "%s+0x%lx", name, static_cast<unsigned long>(offset));
}

void Report() {
    busy = true;
    long marked = marks.load();
    // Frame f is what came after mark warmup + f, up to the next mark: the last mark closes the last
    // frame, and what follows it (the exit) is none.
    long counted = marked - warmup;
    if (counted > maxFrames) counted = maxFrames;
    if (const char* path = std::getenv("ALLOC_COUNTER_OUT"); path && *path) {
        int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) out = fd;
    }
    Say("alloc_counter: %ld frames marked, %ld counted after %ld frames of warm-up\n", marked,
        counted > 0 ? counted : 0, warmup);
    if (counted <= 0) return;
    Say("allocations per frame            mean      max   frames with any\n");
    auto row = [&](const char* what, auto value) {
        std::uint64_t total = 0, most = 0, some = 0;
        for (long f = 0; f < counted; ++f) {
            std::uint64_t v = value(frames[f]);
            total += v;
            if (v > most) most = v;
            if (v) ++some;
        }
        Say("  %-28s %7.2f %8lu %8lu\n", what, static_cast<double>(total) / static_cast<double>(counted),
            static_cast<unsigned long>(most), static_cast<unsigned long>(some));
    };
    row("whole process", [](const FrameCounts& c) {
        std::uint64_t v = 0;
        for (const auto& k : c.byClass) v += k.load();
        return v;
    });
    for (int k = 0; k < classCount; ++k)
        row(classNames[k],
            [k](const FrameCounts& c) { return static_cast<std::uint64_t>(c.byClass[k].load()); });
    row("on the main thread",
        [](const FrameCounts& c) { return static_cast<std::uint64_t>(c.mainThread.load()); });
    Say("by call:");
    for (int k = 0; k < kindCount; ++k) {
        std::uint64_t total = 0;
        for (long f = 0; f < counted; ++f) total += frames[f].byKind[k].load();
        Say(" %s %lu", kindNames[k], static_cast<unsigned long>(total));
    }
    // What the sites hold of the counted frames alone.
    std::uint64_t siteCount[maxSites] = {};
    while (sitesLock.test_and_set(std::memory_order_acquire)) {
    }
    for (int i = 0; i < maxSites; ++i)
        if (sites[i].used) siteCount[i] = sites[i].count + (sites[i].openFrame < counted ? sites[i].open : 0);
    sitesLock.clear(std::memory_order_release);
    Say("\nsites (allocations in all counted frames, who asked and its callers, the game's code on the way "
        "there):\n");
    // The busiest sites first; a site is printed once.
    bool shown[maxSites] = {};
    for (int printed = 0; printed < 40; ++printed) {
        int best = -1;
        for (int i = 0; i < maxSites; ++i)
            if (siteCount[i] && !shown[i] && (best < 0 || siteCount[i] > siteCount[best])) best = i;
        if (best < 0) break;
        shown[best] = true;
        const Site& s = sites[best];
        char chain[chainKept][128], game[gameFramesKept][128];
        for (int i = 0; i < chainKept; ++i) Where(s.chain[i], chain[i], sizeof chain[i]);
        for (int i = 0; i < gameFramesKept; ++i) Where(s.game[i], game[i], sizeof game[i]);
        Say("  %8lu  %s: %s <- %s <- %s", static_cast<unsigned long>(siteCount[best]), classNames[s.cls],
            chain[0], chain[1], chain[2]);
        if (s.game[0]) Say(" | in the game: %s <- %s <- %s", game[0], game[1], game[2]);
        Say("\n");
    }
    if (lostSites.load())
        Say("  (%lu allocations at sites past the table's size)\n",
            static_cast<unsigned long>(lostSites.load()));
    if (out != 2) close(out);
}

__attribute__((constructor)) void Start() {
    busy = true;
    if (const char* w = std::getenv("ALLOC_COUNTER_WARMUP"); w && *w) warmup = std::atol(w);
    mainThread = static_cast<pid_t>(syscall(SYS_gettid));
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(getauxval(AT_ENTRY)), &info)) gameBase = info.dli_fbase;
    // The unwinder is loaded on the first backtrace: here, not inside an allocation.
    void* stack[4];
    backtrace(stack, 4);
    std::atexit(Report);
    ready = true;
    busy = false;
}
}  // namespace

extern "C" {
__attribute__((visibility("default"))) void iceberry_alloc_frame_mark() {
    marks.fetch_add(1, std::memory_order_relaxed);
}

void* malloc(size_t size) {
    Count(KindMalloc);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    Count(KindCalloc);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    Count(KindRealloc);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    Count(KindAligned);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count(KindAligned);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** p, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count(KindAligned);
    void* q = __libc_memalign(alignment, size);
    if (!q) return ENOMEM;
    *p = q;
    return 0;
}
}

// operator new is counted as such; the malloc it makes is not counted again.
namespace {
void* New(size_t size) {
    Count(KindNew);
    bool was = busy;
    busy = true;
    void* p = __libc_malloc(size ? size : 1);
    busy = was;
    return p;
}
}  // namespace
void* operator new(size_t size) {
    if (void* p = New(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = New(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return New(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return New(size);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}
