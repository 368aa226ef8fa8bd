/*
 * Starting values of the state that the program's parts share; no display or surface exists yet.
 */
#include "Skellion.h"

DibImage g_image;
std::string g_fileName = "interlaceimage.bmp";
bool g_pictureNamed = false;
// Statics are destroyed in reverse order, so surfaces still held at exit go before the display.
std::unique_ptr<DisplayDevice> g_display;
std::unique_ptr<Surface> g_primary;
Surface* g_backBuffer = nullptr;
std::unique_ptr<Surface> g_evenField;
std::unique_ptr<Surface> g_oddField;
bool g_interlaced = false;
bool g_holdField = true;
int g_showEven = 0;
int g_lineHeight = 8;
int g_blanksPerField = 5;
bool g_running = false;
