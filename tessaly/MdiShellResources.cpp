/*
 * Assembles the complete resource set of a multiple-document program from its description:
 * strings, menus, accelerators, toolbar, icons and the About dialog. Fixed parts shared by such
 * programs are merged with the program's own popups, view items, accelerators and about lines. The
 * helpers return their pieces by value, and MakeMdiShellResources files them under the ids of the
 * main frame, the document type and the About box. The one shared object is the constant string
 * table, which is copied before it is extended, so calls do not affect each other.
 */
#include "MdiShellResources.h"

#include <QStringList>

#include "CommandIds.h"

using namespace CommandIds;

namespace {

// The framework's prompts and tooltips, the same in every program.
const std::map<int, QString> StandardStrings = {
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

// The menu filed under the main frame, without the saving, editing and window commands of
// DocumentMenu. Text after a tab is only part of the label here: the accelerators are put together
// separately in MakeMdiShellResources, so a shortcut changed in one place has to be changed in the
// other.
std::vector<MenuItem> MainMenu(const QString& name)
{
    return {
        Popup("&File", {Command("&New\tCtrl+N", FileNew), Command("&Open...\tCtrl+O", FileOpen), Separator(),
                        Command("P&rint Setup...", FilePrintSetup), Separator(),
                        Command("Recent File", FileMru1), Separator(), Command("E&xit", AppExit)}),
        Popup("&View", {Command("&Toolbar", ViewToolbar), Command("&Status Bar", ViewStatusBar)}),
        Popup("&Help", {Command("&About " + name + "...", AppAbout)}),
    };
}

// The menu filed under the document type. Popups appear in the order they are appended: File,
// Edit, the program's own, View, Window, Help. A program with two popups of its own thus gets
// seven in the bar.
std::vector<MenuItem> DocumentMenu(const MdiShellProgram& program)
{
    std::vector<MenuItem> menu = {
        Popup("&File", {Command("&New\tCtrl+N", FileNew), Command("&Open...\tCtrl+O", FileOpen),
                        Command("&Close", FileClose), Command("&Save\tCtrl+S", FileSave),
                        Command("Save &As...", FileSaveAs), Separator(), Command("&Print...\tCtrl+P", FilePrint),
                        Command("Print Pre&view", FilePrintPreview), Command("P&rint Setup...", FilePrintSetup),
                        Separator(), Command("Recent File", FileMru1), Separator(), Command("E&xit", AppExit)}),
        Popup("&Edit", {Command("&Undo\tCtrl+Z", EditUndo), Separator(), Command("Cu&t\tCtrl+X", EditCut),
                        Command("&Copy\tCtrl+C", EditCopy), Command("&Paste\tCtrl+V", EditPaste)}),
    };
    // Appending at this point is what puts the program's popups between Edit and View; an empty
    // list adds nothing.
    menu.insert(menu.end(), program.documentPopups.begin(), program.documentPopups.end());
    // View is collected in a list of its own first, because the program's items have to follow the
    // two standard ones before the popup is made from it.
    std::vector<MenuItem> view = {Command("&Toolbar", ViewToolbar), Command("&Status Bar", ViewStatusBar), Separator()};
    view.insert(view.end(), program.viewItems.begin(), program.viewItems.end());
    menu.push_back(Popup("&View", view));
    menu.push_back(Popup("&Window", {Command("&New Window", WindowNew), Command("&Cascade", WindowCascade),
                                     Command("&Tile", WindowTileHorz), Command("&Arrange Icons", WindowArrange)}));
    menu.push_back(Popup("&Help", {Command("&About " + program.name + "...", AppAbout)}));
    return menu;
}

// Seven fields: title, document name, new-file name, filter name, filter extension, type id,
// type name. The short name is the first six letters of the program's name.
QString TemplateString(const QString& name)
{
    // A name of fewer than six letters is used whole.
    const QString shortName = name.left(6);
    QStringList fields;
    // The empty strings keep the places of the title and the two filter fields, since a field is
    // known only by its position. "Tessaly" gives "\nTessal\nTessal\n\n\nTessaly.Document\nTessal
    // Document": six line breaks, seven fields. A line break inside the name would shift the
    // fields after it.
    fields << QString() << shortName << shortName << QString() << QString() << name + ".Document"
           << shortName + " Document";
    return fields.join(QLatin1Char('\n'));
}

} // namespace

ResourceSet MakeMdiShellResources(const MdiShellProgram& program)
{
    ResourceSet resources;
    // StandardStrings is built during static initialisation, so this function must not be called
    // from another source file's static initialisers, which may run earlier.
    resources.strings = StandardStrings;
    // The range includes FileMruLast. Assigning by id replaces an entry that is already there, so
    // the strings set from here on win over the standard ones.
    for (int id = FileMru1; id <= FileMruLast; ++id)
        resources.strings[id] = "Open this document";
    resources.strings[ShellIds::MainFrame] = program.name;
    resources.strings[AppName] = program.name;
    resources.strings[ShellIds::DocumentType] = TemplateString(program.name);

    resources.menus[ShellIds::MainFrame] = MainMenu(program.name);
    resources.menus[ShellIds::DocumentType] = DocumentMenu(program);

    // The program's accelerators go behind the standard ones and duplicates are not removed. The
    // table is filed under the main frame alone, with no entry for the document type.
    std::vector<Accelerator> accelerators = StandardAccelerators();
    accelerators.insert(accelerators.end(), program.accelerators.begin(), program.accelerators.end());
    resources.accelerators[ShellIds::MainFrame] = accelerators;

    // The first list gives the order of the buttons, with 0 between groups; the second pairs each
    // command with its picture. A new button needs an entry in both.
    resources.toolbars[ShellIds::MainFrame] = ToolbarTemplate{
        {FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0, FilePrint, AppAbout},
        {{FileNew, ":/icons/new.png"}, {FileOpen, ":/icons/open.png"}, {FileSave, ":/icons/save.png"},
         {EditCut, ":/icons/cut.png"}, {EditCopy, ":/icons/copy.png"}, {EditPaste, ":/icons/paste.png"},
         {FilePrint, ":/icons/print.png"}, {AppAbout, ":/icons/about.png"}}};

    resources.icons[ShellIds::MainFrame] = ":/icons/app32.png";
    resources.icons[ShellIds::DocumentType] = ":/icons/doc32.png";

    // The dialog's size is fixed and does not grow with the number of about lines, so the program
    // has to place its lines within it.
    DialogTemplate about{"About " + program.name, 217, 55, "MS Sans Serif", 8, {}};
    about.items = {
        {DialogItem::Kind::Icon, -1, ":/icons/app32.png", 11, 17, 20, 20},
        {DialogItem::Kind::Text, -1, program.name + " Version 1.0", 40, 10, 119, 8},
    };
    about.items.insert(about.items.end(), program.aboutLines.begin(), program.aboutLines.end());
    // Added after the program's lines so that the button stays the last item however many there
    // are.
    about.items.push_back({DialogItem::Kind::DefaultButton, 1, "OK", 178, 7, 32, 14});
    resources.dialogs[ShellIds::AboutDialog] = about;
    return resources;
}
