/*
 * Holds the window's menu, strings, icon and the two dialog layouts as plain data, built in code.
 * VorlampResources assembles them on its first call and returns the same set from then on. The
 * tables are keyed by id: the title string, menu, accelerators and icon all sit under MainFrame,
 * the id the application gives its document template, so changing that key in one table alone
 * separates the window from that resource.
 */
#include "VorlampResources.h"

#include <QStringList>

#include "CommandIds.h"
#include "VorlampIds.h"

using namespace CommandIds;
using namespace VorlampIds;

namespace {

using Kind = DialogItem::Kind;

// An ampersand marks the access key, which is unique within its popup; that is why Black uses its
// l, B being taken by Blue. The text after a tab only shows a shortcut; the keys themselves come
// from the accelerator table.
std::vector<MenuItem> MainMenu()
{
    return {
        Popup("&File", {Command("Save &As...\tCtrl+S", FileSaveAs), Separator(),
                        Command("&Print...\tCtrl+P", FilePrint), Command("Print Pre&view", FilePrintPreview),
                        Command("P&rint Setup...", FilePrintSetup), Separator(), Command("E&xit", AppExit)}),
        Popup("&Colours", {Command("&Red", Red), Command("&Green", Green), Command("&Blue", Blue),
                           Command("&Cyan", Cyan), Command("&Magenta", Magenta), Command("&Yellow", Yellow),
                           Command("&White", White), Command("B&lack", Black)}),
        Popup("&View", {Command("Show &Details", ShowDetails), Command("&Clip Voltage", ClipVoltage),
                        Command("&Vectorscope", Vectorscope), Command("&Set Colours...", SetColours)}),
        Popup("&Help", {Command("&About Vorlamp...", AppAbout)}),
    };
}

// Seven fields: title, document name (none), new-file name, filter name and extension (none),
// type id, type name. The short name is the first six letters of the program's name.
QString TemplateString()
{
    const QString name = QStringLiteral("Vorlamp");
    const QString shortName = name.left(6);
    // Joins to "Vorlamp", "", "Vorlam", "", "", "Vorlamp.Document", "Vorlam Document" with six
    // line feeds. The empty entries must stay, since a field is known only by its position.
    return QStringList{name, QString(), shortName, QString(), QString(), name + ".Document", shortName + " Document"}
        .join(QLatin1Char('\n'));
}

// The numbers after the title are the box's width and height; those ending each item are its left,
// top, width and height in the same units. The OK button ends at 178 + 32 = 210, which leaves a
// margin of 7 in the width of 217. The icon and the texts share id -1, so an id cannot tell them
// apart.
DialogTemplate AboutBox()
{
    return {"About Vorlamp",
            217,
            55,
            "MS Sans Serif",
            8,
            {
                {Kind::Icon, -1, ":/vorlamp/vorlamp32.png", 11, 17, 20, 20},
                {Kind::Text, -1, "Vorlamp Version 1.0", 40, 10, 119, 8},
                {Kind::Text, -1, "Composite line of one colour", 40, 25, 119, 8},
                {Kind::DefaultButton, 1, "OK", 178, 7, 32, 14},
            },
            {}};
}

// Three columns share the rows at 19, 40 and 62: RGB at the left, HSV in the middle, YIQ at the
// right. RGB and HSV pair each field with a slider, while YIQ has fields only. The columns nearly
// touch: the HSV sliders run from 184 to 284 and the YIQ fields from 307 to 330, so a wider field
// needs the others moved.
DialogTemplate SetColourBox()
{
    return {"Set Colour",
            337,
            106,
            "MS Sans Serif",
            8,
            {
                {Kind::DefaultButton, 1, "OK", 280, 85, 50, 14},
                {Kind::Slider, SliderRed, "", 34, 19, 100, 15},
                {Kind::Slider, SliderGreen, "", 34, 40, 100, 15},
                {Kind::Slider, SliderBlue, "", 34, 62, 100, 15},
                {Kind::Text, -1, "RGB", 28, 7, 16, 8},
                {Kind::Text, -1, "YIQ", 313, 7, 13, 8},
                {Kind::ReadOnlyEdit, EditRed, "", 7, 19, 23, 14},
                {Kind::ReadOnlyEdit, EditGreen, "", 7, 40, 23, 14},
                {Kind::ReadOnlyEdit, EditBlue, "", 7, 62, 23, 14},
                {Kind::ReadOnlyEdit, EditY, "", 307, 19, 23, 14},
                {Kind::ReadOnlyEdit, EditI, "", 307, 40, 23, 14},
                {Kind::ReadOnlyEdit, EditQ, "", 307, 62, 23, 14},
                {Kind::Button, FixLuminanceButton, "Fix &luminance", 7, 85, 50, 14},
                {Kind::Button, FixSaturationButton, "Fix &saturation", 65, 85, 50, 14},
                {Kind::Button, UndoButton, "&Undo", 153, 85, 50, 14},
                {Kind::Slider, SliderHue, "", 184, 19, 100, 15},
                {Kind::Slider, SliderSaturation, "", 184, 40, 100, 15},
                {Kind::Slider, SliderValue, "", 184, 62, 100, 15},
                {Kind::Text, -1, "HSV", 178, 7, 16, 8},
                {Kind::ReadOnlyEdit, EditHue, "", 157, 19, 23, 14},
                {Kind::ReadOnlyEdit, EditSaturation, "", 157, 40, 23, 14},
                {Kind::ReadOnlyEdit, EditValue, "", 157, 62, 23, 14},
            },
            // A hue, the one value past 9.999; the others may be negative ("-0.311").
            {"360.000", "-0.000"}};
}

ResourceSet MakeResources()
{
    ResourceSet resources;
    resources.strings[AppName] = "Vorlamp";
    resources.strings[MainFrame] = TemplateString();
    // Keyed by the menu command's own id; the line feed parts the long description from the short
    // name.
    resources.strings[Vectorscope] = "Show where the colour's chroma lies among the colour bars\nVectorscope";
    resources.menus[MainFrame] = MainMenu();
    resources.accelerators[MainFrame] = StandardAccelerators();
    resources.icons[MainFrame] = ":/vorlamp/vorlamp32.png";
    resources.dialogs[AboutDialog] = AboutBox();
    resources.dialogs[SetColourDialog] = SetColourBox();
    return resources;
}

} // namespace

const ResourceSet& VorlampResources()
{
    // The icons live in a static library: their resources are registered by hand.
    static const ResourceSet resources = [] {
        // Must run before an icon path starting with ":/vorlamp/" is opened, or nothing is found
        // there. The macro cannot be used inside a namespace, so this function stands outside the
        // unnamed one.
        Q_INIT_RESOURCE(vorlampicons);
        return MakeResources();
    }();
    return resources;
}
