#pragma once

// The framework's standard command, indicator and string numbers.
namespace CommandIds {

inline constexpr int AppName = 57344;
inline constexpr int IdleMessage = 57345;

inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePageSetup = 57605;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintDirect = 57608;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int FileMru1 = 57616;
inline constexpr int FileMruLast = 57631;

inline constexpr int EditClear = 57632;
inline constexpr int EditClearAll = 57633;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditFind = 57636;
inline constexpr int EditPaste = 57637;
inline constexpr int EditRepeat = 57640;
inline constexpr int EditReplace = 57641;
inline constexpr int EditSelectAll = 57642;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;

inline constexpr int WindowNew = 57648;
inline constexpr int WindowArrange = 57649;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTileHorz = 57651;
inline constexpr int WindowTileVert = 57652;
inline constexpr int WindowSplit = 57653;

inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;

inline constexpr int IndicatorExt = 59136;
inline constexpr int IndicatorCaps = 59137;
inline constexpr int IndicatorNum = 59138;
inline constexpr int IndicatorScrl = 59139;
inline constexpr int IndicatorOvr = 59140;
inline constexpr int IndicatorRec = 59141;
// The panes that follow the lock keys, in the order they stand.
inline constexpr int LockKeyIndicators[] = {IndicatorCaps, IndicatorNum, IndicatorScrl};

inline constexpr int ViewToolbar = 59392;
inline constexpr int ViewStatusBar = 59393;

// The prompts of a window's system menu.
inline constexpr int SysSizePrompt = 61184;
inline constexpr int SysMovePrompt = 61185;
inline constexpr int SysMinimizePrompt = 61186;
inline constexpr int SysMaximizePrompt = 61187;
inline constexpr int SysNextWindowPrompt = 61188;
inline constexpr int SysPrevWindowPrompt = 61189;
inline constexpr int SysClosePrompt = 61190;
inline constexpr int SysRestorePrompt = 61202;
inline constexpr int SysTaskListPrompt = 61203;

// A document window's own Close, Ctrl+F4 in the MDI programs.
inline constexpr int ChildClose = 61536;

// The prompt of every entry of the Window menu's list of windows.
inline constexpr int MdiChildPrompt = 61215;
// The prompt of the Window menu's More Windows, after the first nine windows.
inline constexpr int MdiMoreWindowsPrompt = 61216;

// The print preview's Close button.
inline constexpr int PreviewClose = 61445;

// Indicator ids of a status bar's panes: 0 is the message pane.
inline constexpr int MessagePane = 0;

} // namespace CommandIds
