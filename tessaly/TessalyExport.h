#pragma once

class ProgramArguments;

// The headless export: tessaly --channel NAME --factor N --export OUT.bmp PICTURE reads the
// picture, processes it and writes the result as a BMP, without a window or a display.
// Exit status as ExportCommandLine says.
int RunExport(ProgramArguments& arguments);
