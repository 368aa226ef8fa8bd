/*
 * Builds the program's menu items, keys, status pane and About lines, and has the shell turn them
 * into a resource set. The commands are those that the view's message map handles.
 */
#include "PlexwickResources.h"

#include "MdiShellResources.h"
#include "PlexwickCommands.h"

using namespace PlexwickCommands;

namespace {

MdiShellProgram Plexwick()
{
    MdiShellProgram program;
    program.name = "Plexwick";
    program.viewItems = {Command("&Interlace\tCtrl+I", Interlace), Command("&Next Field\tUp", NextField), Separator()};
    const std::vector<MenuItem> magnifications = MagnificationMenuItems(Magnifications);
    program.viewItems.insert(program.viewItems.end(), magnifications.begin(), magnifications.end());
    // The key names after the tabs above are only text; these entries bind the keys, so change
    // both together.
    program.accelerators = {{Qt::CTRL | Qt::Key_I, Interlace}, {QKeyCombination(Qt::Key_Up), NextField}};
    program.panes = {{PicturePanes::Pixel, "0000, 0000: R 255 G 255 B 255 (index 255); Y 0.000 U -0.000 V -0.000\n"
                                           "0000, 0000: R 255 G 255 B 255"}};
    program.aboutLines = {{DialogItem::Kind::Text, -1, "Interlaced picture viewer", 40, 25, 119, 8},
                          {DialogItem::Kind::Text, -1, "Shows one field of an interlaced display", 40, 37, 165, 8}};
    return program;
}

} // namespace

const ResourceSet& PlexwickResources()
{
    // Built on the first call and kept, so the returned reference stays good.
    static const ResourceSet resources = MakeMdiShellResources(Plexwick());
    return resources;
}
