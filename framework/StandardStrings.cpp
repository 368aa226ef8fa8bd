#include "StandardStrings.h"

#include "CommandIds.h"

using namespace CommandIds;

const std::map<int, QString>& StandardStrings()
{
    static const std::map<int, QString> strings = [] {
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
            {57632, "Erase the selection\nErase"},
            {57633, "Erase everything\nErase All"},
            {EditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
            {EditCut, "Cut the selection and put it on the Clipboard\nCut"},
            {57636, "Find the specified text\nFind"},
            {EditPaste, "Insert Clipboard contents\nPaste"},
            {57640, "Repeat the last action\nRepeat"},
            {57641, "Replace specific text with different text\nReplace"},
            {57642, "Select the entire document\nSelect All"},
            {EditUndo, "Undo the last action\nUndo"},
            {57644, "Redo the previously undone action\nRedo"},
            {WindowNew, "Open another window for the active document\nNew Window"},
            {WindowArrange, "Arrange icons at the bottom of the window\nArrange Icons"},
            {WindowCascade, "Arrange windows so they overlap\nCascade Windows"},
            {WindowTileHorz, "Arrange windows as non-overlapping tiles\nTile Windows"},
            {WindowTileVert, "Arrange windows as non-overlapping tiles\nTile Windows"},
            {57653, "Split the active window into panes\nSplit"},
            {AppAbout, "Display program information, version number and copyright\nAbout"},
            {AppExit, "Quit the application; prompts to save documents\nExit"},
            {NextPane, "Switch to the next window pane\nNext Pane"},
            {PrevPane, "Switch back to the previous window pane\nPrevious Pane"},
            {59136, "EXT"},
            {IndicatorCaps, "CAP"},
            {IndicatorNum, "NUM"},
            {IndicatorScrl, "SCRL"},
            {59140, "OVR"},
            {59141, "REC"},
            {ViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
            {ViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
            {61184, "Change the window size"},
            {61185, "Change the window position"},
            {61186, "Reduce the window to an icon"},
            {61187, "Enlarge the window to full size"},
            {61188, "Switch to the next document window"},
            {61189, "Switch to the previous document window"},
            {61190, "Close the active window and prompts to save the documents"},
            {61202, "Restore the window to normal size"},
            {61203, "Activate Task List"},
            {61215, "Activate this window"},
            {61445, "Close print preview mode\nCancel Preview"},
        };
        for (int id = FileMru1; id <= FileMruLast; ++id)
            table[id] = "Open this document";
        return table;
    }();
    return strings;
}
