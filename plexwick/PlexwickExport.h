#pragma once

class ProgramArguments;

// The headless export: plexwick [--field 0|1] [--magnification 1|2|4|8|16] --export OUT.bmp
// PICTURE writes the picture as a view with that state shows it, without a window or a
// display: --field N means interlacing on with the rows of parity N blanked, no --field means
// interlacing off. Exit status as ExportCommandLine says.
int RunExport(ProgramArguments& arguments);
