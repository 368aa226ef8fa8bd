#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// The programs' command lines before any toolkit sees them: the options that Qt or freeglut
// read for the window (-display, -geometry, ...) are told apart from the program's own, so that
// an unknown option is refused, and --help and --version are answered, without a display.
// Arguments stay the bytes argv holds: file names need not be UTF-8.

// An option of the window toolkit, in the spelling that the toolkit itself accepts.
struct ToolkitOption {
    enum Form {
        Flag,      // -reverse
        WithValue, // -display :0, the value in the next argument
        Joined,    // -style=fusion: the name ends with '=' and the value follows it
    };
    const char* name;
    Form form;
};

// The window options of QApplication on the X11 (xcb) platform, and of freeglut's glutInit.
std::span<const ToolkitOption> QtWindowOptions();
std::span<const ToolkitOption> GlutWindowOptions();

// argv in two parts. `toolkit` starts with the program's name and holds the toolkit's options
// with their values, ending with a null pointer as argv does, for the toolkit's own start-up
// (QApplication keeps both it and the count); `own` holds the rest in order. After "--" (which
// stays in `own`) every argument is the program's, whatever it looks like.
struct SplitArguments {
    std::vector<char*> toolkit;
    int toolkitCount = 0;
    std::vector<char*> own;
    const char* withoutValue = nullptr; // a toolkit option that ends argv without its value
};

// What is wrong with the toolkit's part, for "program: reason"; empty when nothing is.
std::string ToolkitProblem(const SplitArguments& arguments);
SplitArguments SplitCommandLine(int argc, char** argv, std::span<const ToolkitOption> toolkit);

// Whether the argument is the "--" after which every argument is a name, whatever it looks like:
// the one place the programs' command lines ask.
bool EndsOptions(const char* argument);

// "program: reason" on stderr, the one line that every program ends with when it cannot go on.
void SayProblem(const char* program, const std::string& reason);

// A program that takes no options of its own but -h/--help and -v/--version, and at most a
// few names.
struct ProgramInfo {
    const char* name;  // the executable's name, as the version line shows it
    const char* usage; // the line after "Usage: "
    const char* description;
    const char* toolkitNote; // which toolkit options the window takes, for the help
    int names = 0;           // how many plain arguments (file names) it takes
};

// The status to end with when the program's own arguments ask for help or the version (the
// text is then on stdout, status 0) or anything else is there or wrong (one line on stderr,
// status 2); nothing when the program is to run.
std::optional<int> CheckArguments(const SplitArguments& arguments, const ProgramInfo& program);

// The program's own plain arguments: those that are no option, and all after "--".
std::vector<const char*> NamesOf(const SplitArguments& arguments);
