#pragma once

// One magnification command of a picture view: its id and how many drawing units, across and
// down, one picture pixel takes.
struct MagnificationItem {
    int id;
    int value;
};
