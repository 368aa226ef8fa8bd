#pragma once

// One magnification command of a picture view: its id, how many drawing units, across and
// down, one picture pixel takes, and its View menu item's text. A program's magnifications are
// one table of these, smallest first, for its menu, its view and its command line alike.
struct MagnificationItem {
    int id;
    int value;
    const char* text;
};
