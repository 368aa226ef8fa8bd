#pragma once

#include <QRect>

class QPrinter;

// What a print job or a preview tells the view: which printer, whether to skip the print
// dialog, whether it is a preview, and the page's drawing rectangle.
struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr;
    bool m_bDirect = false;
    bool m_bPreview = false;
    QRect m_rectDraw;
};
