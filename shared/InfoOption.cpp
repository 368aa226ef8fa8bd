/*
 * Looks through the arguments from left to right and answers the first exact match for help or
 * version, so -v -h prints the version. Other arguments are passed over without complaint, and
 * argv[0] is not examined; the caller ends with the returned status.
 */
#include "InfoOption.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsAny(const char* argument, const char* shortName, const char* longName)
{
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

} // namespace

std::optional<int> AnswerInfoOption(int argc, char** argv, const ProgramInfo& program)
{
    for (int i = 1; i < argc; ++i) {
        if (IsAny(argv[i], "-h", "--help")) {
            std::printf("Usage: %s\n%s\n\nOptions:\n"
                        "  -h, --help     Displays help on commandline options.\n"
                        "  -v, --version  Displays version information.\n",
                        program.usage, program.description);
            return 0;
        }
        if (IsAny(argv[i], "-v", "--version")) {
            std::printf("%s %s\n", program.name, TVPICTURES_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}
