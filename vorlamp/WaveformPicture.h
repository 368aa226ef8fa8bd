#pragma once

#include <string>

#include <QRect>

#include "ColourTriple.h"
#include "picture/DibImage.h"

class DeviceContext;

// What the waveform shows: a colour (R, G, B) and the display switches.
struct WaveformSettings {
    ColourTriple colour{1.0, 1.0, 0.0};
    bool showDetails = true;
    bool clipVoltage = true;
    bool showVectorscope = false;
};

// The three lines of the detail text, each ended by a line feed: RGB, YIQ and the range of
// the unclipped signal.
std::string DetailText(const ColourTriple& rgb);

// The graticule, the level 0 and 1 lines, the trace, with details the text and the swatch, and
// with the vectorscope its pane, in that order, each covering what came before. rect starts at (0, 0) in this program.
void DrawWaveform(DeviceContext& dc, const QRect& rect, const WaveformSettings& settings);

// Fills the whole picture white and draws the waveform over it.
void RenderPicture(DibImage& image, const WaveformSettings& settings);

// What lies under the trace of a run of paints: the white ground, the graticule and the level
// lines depend only on the size and the details switch, so they are drawn once for them and
// copied under each paint's trace.
class WaveformGround {
public:
    // Copies the ground of the picture's size for the switch into the picture (24-bit), drawing
    // it first when the one held is of another size or switch; false when it cannot be made
    // (the image has said why).
    bool CopyInto(DibImage& picture, bool showDetails);

private:
    DibImage m_ground;
    bool m_showDetails = false;
};

// The picture of width × height, 24-bit, as the view shows it, the one way the view's paints,
// Save As and the headless render make it. An image of that size already keeps its memory;
// with a ground, what lies under the trace is copied from it instead of drawn. False, with the
// image empty, when it cannot be made (the image has said why).
bool MakeWaveformPicture(int width, int height, const WaveformSettings& settings, DibImage& image,
                         WaveformGround* ground = nullptr);
