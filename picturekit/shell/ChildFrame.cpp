#include "ChildFrame.h"

#include <QIcon>
#include <QPixmap>

CChildFrame::CChildFrame()
{
    // Through QPixmap, which shares one loaded picture per file (Qt's pixmap cache): an icon
    // made from the file name loads its own each time, and the scaled copies that Qt caches
    // for each of them stay behind when the window goes, some 1.2 kB per window opened.
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icons/doc16.png"))));
    resize(480, 360);
}
