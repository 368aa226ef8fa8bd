#pragma once

// The headless export: tessaly --channel NAME --factor N --export OUT.bmp PICTURE reads the
// picture, processes it and writes the result as a BMP, without a window or a display.
// Also --help and --version.

// True when the arguments ask for the export, help or version rather than the program:
// any option that starts with two dashes, or -h, -v, -?.
bool IsExportCommandLine(int argc, char** argv);

// Exit status: 0 done, 1 the picture could not be read or OUT written (with a one-line reason
// on stderr), 2 bad arguments (with the usage).
int RunExport(int argc, char** argv);
