#pragma once

#include "Dialog.h"

// The About box: dialog resource 100.
class CAboutDialog : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};
