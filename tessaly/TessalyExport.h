#pragma once

class ProgramArguments;

namespace Tessaly {

// The headless export: tessaly --channel NAME --factor N [--difference GAIN] --export OUT.bmp
// PICTURE reads the picture, processes it and writes the result, or its difference from the
// picture times GAIN, as a BMP, without a window or a display.
// Exit status as ExportCommandLine says.
int RunExport(ProgramArguments& arguments);

} // namespace Tessaly
