#pragma once

class ProgramArguments;

// The headless render: vorlamp --render OUT [--size WxH] [--colour R,G,B] [--no-details]
// [--no-clip] [--vectorscope] draws what the view would paint at W × H for that colour and writes it as a
// 24-bit BMP or an RGB PNG, by OUT's extension (.bmp or .png; another is a bad argument), with
// no window and no display. Also --help and --version, and the refusal of any command line
// that is not the window program's.
// Exit status: 0 written, 1 OUT could not be written (one line on stderr), 2 bad arguments
// (one line), and then no file is made.
int RunRender(ProgramArguments& arguments);
