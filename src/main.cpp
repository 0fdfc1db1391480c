#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "content/app/Game.h"
#include "content/app/GameOptions.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures, resampled copies and text lines come and go in blocks of 128 KiB and more. A fixed
    // threshold keeps every such block in its own mapping, handed back to the system when freed;
    // glibc's moving threshold would put them in the heap, where freed ones stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseGameOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "sweetgrid: %s\n\n%s", parsed.error.c_str(), GameOptionsHelp());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(GameOptionsHelp(), stdout);
        return 0;
    }
    return RunGame(*parsed.options);
}
