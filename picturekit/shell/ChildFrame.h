#pragma once

#include "MDIChildWnd.h"

// A document window of the MDI programs, made by the document template.
class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    CChildFrame();
};
