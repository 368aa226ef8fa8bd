/*
 * Sorts argv into the window toolkit's options and the program's own arguments, then judges the
 * latter. SplitCommandLine comes first; CheckArguments reads its result and either gives an exit
 * status or lets the program run, and NamesOf then picks out the file names. The split lists hold
 * argv's own pointers, not copies, so argv must outlive them.
 */
#include "cli/CommandLine.h"

#include <cstdio>
#include <cstring>

#include "TvVersion.h"

namespace {

// An option with both spellings needs two entries, since WithValue matches the whole argument and
// Joined only its start.
constexpr ToolkitOption QtOptions[] = {
    // QGuiApplication, and the X11 spellings it takes on the xcb platform.
    {"-platform", ToolkitOption::WithValue},
    {"-platformpluginpath", ToolkitOption::WithValue},
    {"-platformtheme", ToolkitOption::WithValue},
    {"-plugin", ToolkitOption::WithValue},
    {"-qwindowgeometry", ToolkitOption::WithValue},
    {"-geometry", ToolkitOption::WithValue},
    {"-qwindowtitle", ToolkitOption::WithValue},
    {"-title", ToolkitOption::WithValue},
    {"-qwindowicon", ToolkitOption::WithValue},
    {"-icon", ToolkitOption::WithValue},
    {"-reverse", ToolkitOption::Flag},
    {"-session", ToolkitOption::WithValue},
    {"-qmljsdebugger=", ToolkitOption::Joined},
    // The xcb platform plugin.
    {"-display", ToolkitOption::WithValue},
    {"-name", ToolkitOption::WithValue},
    {"-visual", ToolkitOption::WithValue},
    {"-nograb", ToolkitOption::Flag},
    {"-dograb", ToolkitOption::Flag},
    // QApplication.
    {"-style", ToolkitOption::WithValue},
    {"-style=", ToolkitOption::Joined},
    {"-stylesheet", ToolkitOption::WithValue},
    {"-stylesheet=", ToolkitOption::Joined},
    {"-widgetcount", ToolkitOption::Flag},
};

constexpr ToolkitOption GlutOptions[] = {
    {"-display", ToolkitOption::WithValue}, {"-geometry", ToolkitOption::WithValue}, {"-direct", ToolkitOption::Flag},
    {"-indirect", ToolkitOption::Flag},     {"-iconic", ToolkitOption::Flag},        {"-gldebug", ToolkitOption::Flag},
    {"-sync", ToolkitOption::Flag},
};

// The option that the argument is, if it is one of the toolkit's.
const ToolkitOption* Find(const char* argument, std::span<const ToolkitOption> toolkit)
{
    for (const ToolkitOption& option : toolkit) {
        // "-style=fusion" differs from "-style" but starts with "-style=". "-stylesheet=x" does
        // not, as its seventh character is 's', so the order of the table does not matter.
        const bool joined = option.form == ToolkitOption::Joined;
        if (joined ? std::strncmp(argument, option.name, std::strlen(option.name)) == 0
                   : std::strcmp(argument, option.name) == 0)
            return &option;
    }
    return nullptr;
}

bool IsAny(const char* argument, const char* shortName, const char* longName)
{
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

} // namespace

std::span<const ToolkitOption> QtWindowOptions()
{
    return QtOptions;
}

std::span<const ToolkitOption> GlutWindowOptions()
{
    return GlutOptions;
}

SplitArguments SplitCommandLine(int argc, char** argv, std::span<const ToolkitOption> toolkit)
{
    SplitArguments split;
    if (argc > 0)
        split.toolkit.push_back(argv[0]);
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const ToolkitOption* option = optionsEnded ? nullptr : Find(argv[i], toolkit);
        if (!option) {
            optionsEnded = optionsEnded || EndsOptions(argv[i]);
            split.own.push_back(argv[i]);
            continue;
        }
        // A last option without its value goes into neither list; CheckArguments reports it
        // through ToolkitProblem.
        if (option->form == ToolkitOption::WithValue && i + 1 == argc) {
            split.withoutValue = argv[i];
            break;
        }
        split.toolkit.push_back(argv[i]);
        // The next argument is taken as the value whatever it looks like, even "--" or "--help",
        // and the increment keeps the loop from sorting it again.
        if (option->form == ToolkitOption::WithValue)
            split.toolkit.push_back(argv[++i]);
    }
    // Counted before the null is added, as argc leaves it out: "prog -display :1 a.bmp" gives a
    // count of 3 and leaves a.bmp in own.
    split.toolkitCount = int(split.toolkit.size());
    split.toolkit.push_back(nullptr);
    return split;
}

std::string ToolkitProblem(const SplitArguments& arguments)
{
    return arguments.withoutValue ? std::string("missing value after '") + arguments.withoutValue + "'" : std::string();
}

bool EndsOptions(const char* argument)
{
    return std::strcmp(argument, "--") == 0;
}

void SayProblem(const char* program, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
}

std::optional<int> CheckArguments(const SplitArguments& arguments, const ProgramInfo& program)
{
    const std::vector<char*>& own = arguments.own;
    // Help and version are looked for in a pass of their own, so "--bogus --help" still prints the
    // help and returns 0. The search stops at "--", after which "--help" is a file name.
    for (const char* argument : own) {
        if (EndsOptions(argument))
            break;
        if (IsAny(argument, "-h", "--help")) {
            std::printf("Usage: %s\n%s\n\nOptions:\n"
                        "  -h, --help     Displays help on commandline options.\n"
                        "  -v, --version  Displays version information.\n\n%s\n",
                        program.usage, program.description, program.toolkitNote);
            return 0;
        }
        if (IsAny(argument, "-v", "--version")) {
            std::printf("%s %s\n", program.name, TvPicturesVersion);
            return 0;
        }
    }
    if (const std::string problem = ToolkitProblem(arguments); !problem.empty()) {
        SayProblem(program.name, problem);
        return 2;
    }
    bool afterDashes = false;
    int names = 0;
    for (const char* argument : own) {
        if (!afterDashes && EndsOptions(argument)) {
            afterDashes = true;
            continue;
        }
        // A lone "-" and an empty argument count as names. NamesOf applies the same rule, so the
        // two must change together.
        const bool option = !afterDashes && argument[0] == '-' && argument[1] != '\0';
        // Only names are counted, as an option stops the test before the increment. With one name
        // allowed, the second makes 2 <= 1 false and is refused as unexpected.
        if (!option && ++names <= program.names)
            continue;
        SayProblem(program.name, std::string(option ? "unknown option '" : "unexpected argument '") + argument + "'");
        return 2;
    }
    return std::nullopt;
}

std::vector<const char*> NamesOf(const SplitArguments& arguments)
{
    std::vector<const char*> names;
    bool afterDashes = false;
    for (const char* argument : arguments.own) {
        // Only the first "--" is dropped; a second one is a name like any other argument after it.
        if (!afterDashes && EndsOptions(argument))
            afterDashes = true;
        else if (afterDashes || argument[0] != '-' || argument[1] == '\0')
            names.push_back(argument);
    }
    return names;
}
