/*
 * Assembles the menus, strings, accelerators, toolbar, icons and About box of an MDI program from
 * a fixed common part and the additions in an MdiShellProgram. MakeMdiShellResources() drives the
 * work: it fills one ResourceSet, taking menus from MainMenu() and DocumentMenu() and the document
 * strings from TemplateString(). Entries are keyed by the shell's ids, and MainFrame and
 * DocumentType each serve as the key in several tables at once. MagnificationMenuItems() stands
 * apart and turns a magnification table into menu items of the kind the program's viewItems hold.
 */
#include "MdiShellResources.h"

#include <QStringList>

#include "CommandIds.h"
#include "StandardStrings.h"

using namespace CommandIds;

namespace {

// This menu leaves out Close, Save, Print and the whole Edit popup, which need an open document;
// DocumentMenu() has them. For the name "Painter" the Help item reads "&About Painter...".
std::vector<MenuItem> MainMenu(const QString& name)
{
    return {
        Popup("&File", {Command("&New\tCtrl+N", FileNew), Command("&Open...\tCtrl+O", FileOpen), Separator(),
                        Command("P&rint Setup...", FilePrintSetup), Separator(), Command("Recent File", FileMru1),
                        Separator(), Command("E&xit", AppExit)}),
        Popup("&View", {Command("&Toolbar", ViewToolbar), Command("&Status Bar", ViewStatusBar)}),
        Popup("&Help", {Command("&About " + name + "...", AppAbout)}),
    };
}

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
    // The order of the popups on the bar is the order of insertion: File and Edit first, then the
    // program's own, then View, Window and Help. An empty documentPopups simply leaves View next
    // to Edit.
    menu.insert(menu.end(), program.documentPopups.begin(), program.documentPopups.end());
    std::vector<MenuItem> view = {Command("&Toolbar", ViewToolbar), Command("&Status Bar", ViewStatusBar), Separator()};
    // The program's items go below the separator, which is there even when viewItems is empty.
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
    // For "Painter" the short name is "Painte" and the result is
    // "\nPainte\nPainte\n\n\nPainter.Document\nPainte Document". The empty fields must stay in the
    // list, since the fields are told apart by position alone. A name of six letters or fewer is
    // used whole.
    const QString shortName = name.left(6);
    QStringList fields;
    fields << QString() << shortName << shortName << QString() << QString() << name + ".Document"
           << shortName + " Document";
    return fields.join(QLatin1Char('\n'));
}

} // namespace

std::vector<MenuItem> MagnificationMenuItems(std::span<const MagnificationItem> magnifications)
{
    std::vector<MenuItem> items;
    // The ids pass through unchanged, so a chosen item carries the id that
    // CPictureView::OnMagnification() looks up in its table.
    for (const MagnificationItem& magnification : magnifications)
        items.push_back(Command(magnification.text, magnification.id));
    return items;
}

ResourceSet MakeMdiShellResources(const MdiShellProgram& program)
{
    ResourceSet resources;
    // The standard strings go in first because the assignments after them replace entries with the
    // same id. The program's name is written to AppName after the panes, so a pane cannot displace
    // it there.
    resources.strings = StandardStrings();
    resources.strings[ShellIds::MainFrame] = program.name;
    for (const auto& [id, sample] : program.panes)
        resources.strings[id] = sample;
    resources.strings[AppName] = program.name;
    resources.strings[ShellIds::DocumentType] = TemplateString(program.name);

    resources.menus[ShellIds::MainFrame] = MainMenu(program.name);
    resources.menus[ShellIds::DocumentType] = DocumentMenu(program);

    // The common accelerators come before the program's, and the joined list is stored under the
    // frame's id alone; DocumentType gets a menu of its own but no accelerators here.
    std::vector<Accelerator> accelerators = MdiAccelerators();
    accelerators.insert(accelerators.end(), program.accelerators.begin(), program.accelerators.end());
    resources.accelerators[ShellIds::MainFrame] = accelerators;

    // The first list gives the order of the buttons, with a 0 between groups; the second gives
    // each id its image. A button added to the first list needs an entry in the second as well.
    resources.toolbars[ShellIds::MainFrame] =
        ToolbarTemplate{{FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0, FilePrint, AppAbout},
                        {{FileNew, ":/icons/new.png"},
                         {FileOpen, ":/icons/open.png"},
                         {FileSave, ":/icons/save.png"},
                         {EditCut, ":/icons/cut.png"},
                         {EditCopy, ":/icons/copy.png"},
                         {EditPaste, ":/icons/paste.png"},
                         {FilePrint, ":/icons/print.png"},
                         {AppAbout, ":/icons/about.png"}}};

    resources.icons[ShellIds::MainFrame] = ":/icons/app32.png";
    resources.icons[ShellIds::DocumentType] = ":/icons/doc32.png";

    DialogTemplate about{"About " + program.name, 217, 55, "MS Sans Serif", 8, {}, {}};
    about.items = {
        {DialogItem::Kind::Icon, -1, ":/icons/app32.png", 11, 17, 20, 20},
        {DialogItem::Kind::Text, -1, program.name + " Version 1.0", 40, 10, 119, 8},
    };
    // The program's lines bring their own positions, and nothing here moves the button or changes
    // the dialog's figures to make room for them.
    about.items.insert(about.items.end(), program.aboutLines.begin(), program.aboutLines.end());
    about.items.push_back({DialogItem::Kind::DefaultButton, 1, "OK", 178, 7, 32, 14});
    resources.dialogs[ShellIds::AboutDialog] = about;
    return resources;
}
