#pragma once

// Qt's raster engine (fills, blends, scaled drawing) and its image conversions cut large jobs
// into pieces for QThreadPool::globalInstance() and wait for every piece. A piece whose pool
// thread cannot be made (under an address-space limit, where each thread needs room for its
// stack) is never run, and the paint waits for ever. Qt 6.4 has no switch to keep that work on
// the painting thread; later versions read QT_NO_GUI_THREADPOOL, which this sets as well.
//
// So the pool is held to one thread with a small stack, made here, at the start, and never let
// go: the pieces of a job run one after the other while the painting thread waits, and no paint
// needs a new thread later. Call once, after the application object exists and before anything
// paints; false when the thread cannot be made, and the program should end saying so.
bool StartPaintHelperThread();
