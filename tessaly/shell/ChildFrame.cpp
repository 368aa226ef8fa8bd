/*
 * Gives a new child window its icon and initial size.
 */
#include "ChildFrame.h"

#include <QIcon>

CChildFrame::CChildFrame()
{
    setWindowIcon(QIcon(QStringLiteral(":/icons/doc16.png")));
    resize(480, 360);
}
