/*
 * Turns the arguments into options and runs the game with them; a bad command line prints the
 * usage to stderr and exits with 2, help exits with 0.
 */
#include <cstdio>
#include <string>
#include <vector>
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Vexo::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "slots: %s\n%s", error.c_str(), Vexo::CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Vexo::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return Vexo::GameApp(std::move(*options)).Run();
}
