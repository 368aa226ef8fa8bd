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

// A 24-bit picture of width × height rendered as the view paints it; false, with the image
// empty, when it cannot be made (the image has said why).
bool MakeWaveformPicture(int width, int height, const WaveformSettings& settings, DibImage& image);

// The view's paints: the white ground, the graticule and the level lines depend only on the
// size and the details switch, so they are drawn once and copied into each paint's picture,
// which keeps its memory from paint to paint. The picture is MakeWaveformPicture's exactly.
class WaveformCanvas {
public:
    // The picture of width x height for the settings, lent until the next call; null when it
    // cannot be made (the picture has said why).
    const DibImage* Paint(int width, int height, const WaveformSettings& settings);

private:
    DibImage m_ground;
    bool m_groundDetails = false;
    DibImage m_picture;
};
