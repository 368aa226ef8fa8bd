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
            {FilePrintSetup, "Change the printer and printing options\nPrint Setup"},
            {FilePrint, "Print the active document\nPrint"},
            {FilePrintPreview, "Display full pages\nPrint Preview"},
            {EditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
            {EditCut, "Cut the selection and put it on the Clipboard\nCut"},
            {EditPaste, "Insert Clipboard contents\nPaste"},
            {EditUndo, "Undo the last action\nUndo"},
            {WindowNew, "Open another window for the active document\nNew Window"},
            {WindowArrange, "Arrange icons at the bottom of the window\nArrange Icons"},
            {WindowCascade, "Arrange windows so they overlap\nCascade Windows"},
            {WindowTileHorz, "Arrange windows as non-overlapping tiles\nTile Windows"},
            {AppAbout, "Display program information, version number and copyright\nAbout"},
            {AppExit, "Quit the application; prompts to save documents\nExit"},
            {IndicatorCaps, "CAP"},
            {IndicatorNum, "NUM"},
            {IndicatorScrl, "SCRL"},
            {ViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
            {ViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
            {MdiChildPrompt, "Activate this window"},
        };
        for (int id = FileMru1; id <= FileMruLast; ++id)
            table[id] = "Open this document";
        return table;
    }();
    return strings;
}
