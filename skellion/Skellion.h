#pragma once

#include <memory>
#include <string>

#include "picture/DibImage.h"
#include "DisplayDevice.h"
#include "Surface.h"

// The field flipper's state, held once for the whole program.
extern DibImage g_image;
extern std::string g_fileName;
extern bool g_pictureNamed; // g_fileName came from the command line
extern std::unique_ptr<DisplayDevice> g_display;
extern std::unique_ptr<Surface> g_primary;
extern Surface* g_backBuffer;
extern std::unique_ptr<Surface> g_evenField;
extern std::unique_ptr<Surface> g_oddField;
extern bool g_interlaced;
extern bool g_holdField;
// 0 or 1: a step sets it to 1 minus itself.
extern int g_showEven;
// The Left key stops at 1.
extern int g_lineHeight;
extern int g_blanksPerField;
extern bool g_running;

inline constexpr int FieldWidth = 800;
inline constexpr int FieldHeight = 600;
inline constexpr const char* Title = "Skellion";
