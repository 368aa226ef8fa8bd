#pragma once

#include <functional>
#include <span>

#include <QSize>

class CScrollView;
class QWheelEvent;

// Ctrl + wheel over a picture view: one step through the view's own magnifications per
// notch, keeping the picture point under the pointer in place where the scroll range allows.
// The views draw the picture centred when the window is larger and at the origin when smaller.
struct WheelZoom {
    struct Step {
        int id;             // the magnification command
        int magnification;  // screen pixels per picture pixel
    };

    // False, having done nothing, when Ctrl is not held: the wheel scrolls as usual.
    // `choose` runs the command of the new magnification.
    static bool Handle(CScrollView& view, QWheelEvent& event, std::span<const Step> steps, int current,
                       QSize pictureSize, const std::function<void(int id)>& choose);
};
