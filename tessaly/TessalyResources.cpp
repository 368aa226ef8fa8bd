/*
 * Describes Tessaly's menus, accelerators, status panes and about text in one MdiShellProgram,
 * from which the shell's code makes the resource set. The factor, channel and gain items get their
 * command numbers by counting up from the first of a range, and the view subtracts that first
 * number again to find the table entry. The order of the labels here therefore has to follow the
 * tables.
 */
#include "TessalyResources.h"

#include "MdiShellResources.h"
#include "TessalyCommands.h"

using namespace TessalyCommands;

namespace {

MdiShellProgram Tessaly()
{
    MdiShellProgram program;
    program.name = "Tessaly";
    // In the order of FactorTable: "&8x" at index 4 becomes command 32780, which the view turns
    // back into FactorTable[4], 8. The loop runs over the command range, so the array needs a
    // label for each number in it.
    const char* factors[] = {"&1x", "&2x", "&3x", "&4x", "&8x", "1&6x", "32x", "64x", "128x", "256x", "512x", "1024x"};
    std::vector<MenuItem> decimate = {Command("&Increase\tUp", Increase), Command("&Decrease\tDown", Decrease)};
    for (int i = 0; i <= FactorLast - FactorFirst; ++i)
        decimate.push_back(Command(factors[i], FactorFirst + i));
    // In the order of Channels, since the view takes the command's offset as the channel itself:
    // "UV" is 32791, channel 3.
    const char* channels[] = {"&Y", "&U", "&V", "UV", "&I", "&Q", "IQ", "&R", "&G", "&B", "&None"};
    std::vector<MenuItem> items = {Popup("&Decimate", decimate)};
    for (int i = 0; i <= ChannelLast - ChannelFirst; ++i)
        items.push_back(Command(channels[i], ChannelFirst + i));
    program.documentPopups = {Popup("&Channels", items)};
    const char* gains[] = {"&1x", "&4x", "1&6x"};
    std::vector<MenuItem> gain;
    for (int i = 0; i <= GainLast - GainFirst; ++i)
        gain.push_back(Command(gains[i], GainFirst + i));
    program.viewItems = {Command("&Difference\tCtrl+D", Difference), Popup("Difference &Gain", gain),
                         Command("Sp&lit\tCtrl+L", Split), Separator()};
    for (const MenuItem& magnification : MagnificationMenuItems(Magnifications))
        program.viewItems.push_back(magnification);
    // The keys named after the tabs in the labels above are repeated here, so a change to one
    // needs the other.
    program.accelerators = {{QKeyCombination(Qt::Key_Up), Increase},
                            {QKeyCombination(Qt::Key_Down), Decrease},
                            {Qt::CTRL | Qt::Key_D, Difference},
                            {Qt::CTRL | Qt::Key_L, Split}};
    // Room for the side's name that the readout puts first under Split; at the least, where the
    // pointer is and the source's colour.
    program.panes = {{PicturePanes::Pixel,
                      "Difference: 0000, 0000: R 255 G 255 B 255 \u2192 R 255 G 255 B 255; Y 0.000 U -0.000 V -0.000\n"
                      "0000, 0000: R 255 G 255 B 255"},
                     {PicturePanes::Loss, "PSNR 00.00 dB"}};
    program.aboutLines = {{DialogItem::Kind::Text, -1, "Channel bandwidth viewer", 40, 25, 119, 8}};
    return program;
}

} // namespace

const ResourceSet& TessalyResources()
{
    // Built on the first call and kept, so each caller gets a reference to the same set.
    static const ResourceSet resources = MakeMdiShellResources(Tessaly());
    return resources;
}
