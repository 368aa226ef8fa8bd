#pragma once

#include <span>
#include <utility>
#include <vector>

#include <QString>

#include "MagnificationItem.h"
#include "PicturePanes.h"
#include "Resources.h"

// What one program puts into the shell's resources: its name, its document type's own popups
// (between Edit and View) and View items, its accelerators and its About box's lines.
struct MdiShellProgram {
    QString name;
    std::vector<MenuItem> documentPopups;
    std::vector<MenuItem> viewItems;
    std::vector<Accelerator> accelerators;
    std::vector<DialogItem> aboutLines; // below the version line
    // Status-bar panes of the program's own, between the message pane and the lock keys: the
    // pane's id and a sample of its longest text, which sets its width; a second line, the
    // shortest text worth showing, lets the pane narrow to it instead of giving way.
    std::vector<std::pair<int, QString>> panes;
};

// Resource ids of the shell.
namespace ShellIds {
inline constexpr int MainFrame = 128;    // menu, accelerators, icon, title
inline constexpr int DocumentType = 129; // menu, icon, template string
inline constexpr int AboutDialog = 100;
} // namespace ShellIds

// The View menu's items of a magnification table, in its order.
std::vector<MenuItem> MagnificationMenuItems(std::span<const MagnificationItem> magnifications);

// The shell's resources for a program: menus 128 and 129, accelerators 128, the string table,
// toolbar 128, the About box and the icons.
ResourceSet MakeMdiShellResources(const MdiShellProgram& program);
