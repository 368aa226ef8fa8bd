#pragma once

#include <optional>

// --help and --version for the programs that take no other options. They are answered before
// any display is opened, so that both work on a machine without one (and in a package check).
struct ProgramInfo {
    const char* name;        // the executable's name, as the version line shows it
    const char* usage;       // the line after "Usage: "
    const char* description;
};

// The status to end with when an argument asks for help or the version (the text is then on
// stdout); nothing when none does.
std::optional<int> AnswerInfoOption(int argc, char** argv, const ProgramInfo& program);
