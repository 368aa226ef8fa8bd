#pragma once

// The headless render: vorlamp --render OUT.bmp [--size WxH] [--colour R,G,B] [--no-details]
// [--no-clip] [--vectorscope] draws what the view would paint at W × H for that colour and writes it as a
// 24-bit BMP, with no window and no display. Also --help and --version.

// True when the arguments are for the render, help or version rather than the window program:
// any option that starts with two dashes, or -h, -v, -?.
bool IsRenderCommandLine(int argc, char** argv);

// Exit status: 0 written, 1 OUT could not be written (one line on stderr), 2 bad arguments
// (with the usage), and then no file is made.
int RunRender(int argc, char** argv);
