#pragma once

// The view, program-wide; the angles grow and shrink without bound.
struct ViewState {
    float angleX = 45.0f;
    float angleY = -45.0f;
    float angleZ = 10.0f;
    bool paused = true;
    bool seeThrough = false;
    bool showYAxis = false;
    bool showUAxis = false;
    bool showVAxis = false;
    bool showIAxis = false;
    bool showQAxis = false;
    bool showCloud = true; // the picture's colours, when there is a picture
    float windowWidth = 0.0f;
    int savedLeft = 0;
    int savedTop = 0;
    int savedWidth = 0;
    int savedHeight = 0;
};

extern ViewState view;
