#pragma once

#include "Dialog.h"

// Vorlamp's About box: dialog template 100.
class CAboutDialog : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};
