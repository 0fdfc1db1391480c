/*
 * Parses the command line and runs the game; bad options print the error and help to stderr and
 * exit with 2, a help request exits with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "content/app/Game.h"
#include "content/app/GameOptions.h"

int main(int argc, char** argv) {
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
