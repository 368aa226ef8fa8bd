/*
 * Gives the numbers that join the resource table to the code acting on it. A menu item or dialog
 * control carries one of them, and the message maps name the same constant, so both sides change
 * together. MainFrame is the shared key of the window's menu, accelerators, icon and template
 * string.
 */
#pragma once

// Vorlamp's resource, command and control numbers.
namespace VorlampIds {

// Menu, accelerators, icon and document template string.
inline constexpr int MainFrame = 128;
inline constexpr int AboutDialog = 100;
inline constexpr int SetColourDialog = 130;

inline constexpr int SetColours = 32771;
inline constexpr int ShowDetails = 32772;
inline constexpr int Red = 32773;
inline constexpr int Green = 32774;
inline constexpr int Blue = 32775;
inline constexpr int Cyan = 32776;
inline constexpr int Magenta = 32777;
inline constexpr int Yellow = 32778;
// This number lies between Yellow and White, so the eight colour ids are not one unbroken run.
inline constexpr int ClipVoltage = 32779;
inline constexpr int White = 32780;
inline constexpr int Black = 32781;
inline constexpr int Vectorscope = 32782;

// Controls of the Set Colour dialog.
inline constexpr int SliderRed = 1000;
inline constexpr int SliderGreen = 1001;
inline constexpr int SliderBlue = 1002;
inline constexpr int EditRed = 1003;
inline constexpr int EditGreen = 1004;
inline constexpr int EditBlue = 1005;
inline constexpr int EditY = 1006;
inline constexpr int EditI = 1007;
inline constexpr int EditQ = 1008;
inline constexpr int FixLuminanceButton = 1009;
inline constexpr int FixSaturationButton = 1010;
inline constexpr int UndoButton = 1011;
inline constexpr int SliderHue = 1012;
inline constexpr int SliderSaturation = 1013;
inline constexpr int SliderValue = 1014;
inline constexpr int EditHue = 1015;
inline constexpr int EditSaturation = 1016;
inline constexpr int EditValue = 1017;

} // namespace VorlampIds
