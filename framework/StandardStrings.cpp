/*
 * Builds a table from command id to the text shown for it and hands each caller the same read-only
 * copy. The first call makes the table: a literal list comes first, then a loop gives the range of
 * FileMru ids one common text. Later calls only return a reference to the finished map.
 */
#include "StandardStrings.h"

#include "CommandIds.h"

using namespace CommandIds;

const std::map<int, QString>& StandardStrings()
{
    // The lambda lets the map be filled by a loop and still end up const. C++ runs this
    // initialiser once, even when threads make the first call together, and the returned reference
    // stays good until static objects are destroyed at exit.
    static const std::map<int, QString> strings = [] {
        // A newline parts the long prompt from the short tooltip: "Undo the last action\nUndo"
        // gives the sentence and then "Undo". Indicator texts have none, because
        // CStatusBar::SetIndicators splits its strings there and would make the pane an elastic
        // one. An indicator's text also sets its pane's width. Ids must differ: of two entries
        // with the same id, the map silently keeps the first.
        std::map<int, QString> table = {
            {IdleMessage, "Ready"},
            {FileNew, "Create a new document\nNew"},
            {FileOpen, "Open an existing document\nOpen"},
            {FileClose, "Close the active document\nClose"},
            {FileSave, "Save the active document\nSave"},
            {FileSaveAs, "Save the active document with a new name\nSave As"},
            {FilePageSetup, "Change the printing options\nPage Setup"},
            {FilePrintSetup, "Change the printer and printing options\nPrint Setup"},
            {FilePrint, "Print the active document\nPrint"},
            {FilePrintPreview, "Display full pages\nPrint Preview"},
            {EditClear, "Erase the selection\nErase"},
            {EditClearAll, "Erase everything\nErase All"},
            {EditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
            {EditCut, "Cut the selection and put it on the Clipboard\nCut"},
            {EditFind, "Find the specified text\nFind"},
            {EditPaste, "Insert Clipboard contents\nPaste"},
            {EditRepeat, "Repeat the last action\nRepeat"},
            {EditReplace, "Replace specific text with different text\nReplace"},
            {EditSelectAll, "Select the entire document\nSelect All"},
            {EditUndo, "Undo the last action\nUndo"},
            {EditRedo, "Redo the previously undone action\nRedo"},
            {WindowNew, "Open another window for the active document\nNew Window"},
            {WindowArrange, "Arrange icons at the bottom of the window\nArrange Icons"},
            {WindowCascade, "Arrange windows so they overlap\nCascade Windows"},
            {WindowTileHorz, "Arrange windows as non-overlapping tiles\nTile Windows"},
            {WindowTileVert, "Arrange windows as non-overlapping tiles\nTile Windows"},
            {WindowSplit, "Split the active window into panes\nSplit"},
            {AppAbout, "Display program information, version number and copyright\nAbout"},
            {AppExit, "Quit the application; prompts to save documents\nExit"},
            {NextPane, "Switch to the next window pane\nNext Pane"},
            {PrevPane, "Switch back to the previous window pane\nPrevious Pane"},
            {IndicatorExt, "EXT"},
            {IndicatorCaps, "CAP"},
            {IndicatorNum, "NUM"},
            {IndicatorScrl, "SCRL"},
            {IndicatorOvr, "OVR"},
            {IndicatorRec, "REC"},
            {ViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
            {ViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
            {SysSizePrompt, "Change the window size"},
            {SysMovePrompt, "Change the window position"},
            {SysMinimizePrompt, "Reduce the window to an icon"},
            {SysMaximizePrompt, "Enlarge the window to full size"},
            {SysNextWindowPrompt, "Switch to the next document window"},
            {SysPrevWindowPrompt, "Switch to the previous document window"},
            {SysClosePrompt, "Close the active window and prompts to save the documents"},
            {SysRestorePrompt, "Restore the window to normal size"},
            {SysTaskListPrompt, "Activate Task List"},
            {MdiChildPrompt, "Activate this window"},
            {MdiMoreWindowsPrompt, "List every window to activate one"},
            {PreviewClose, "Close print preview mode\nCancel Preview"},
        };
        // Both ends are included, so the ids must run without a gap that belongs to another
        // command. The assignment replaces an entry from the list above if its id falls in this
        // range.
        for (int id = FileMru1; id <= FileMruLast; ++id)
            table[id] = "Open this document";
        return table;
    }();
    return strings;
}
