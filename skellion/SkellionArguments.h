#pragma once

#include <optional>

struct SplitArguments;

// Skellion's own command line, once Qt's window options are set apart: -h/--help, -v/--version
// and at most one picture (after "--" when its name starts with a dash). A picture named there
// becomes g_fileName and g_pictureNamed is set; without one, interlaceimage.bmp in the current
// folder stays the picture. The status to end with when the program is not to run.
std::optional<int> TakeArguments(const SplitArguments& arguments);
