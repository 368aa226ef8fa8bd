/*
 * Builds the dialog by passing its resource number to CDialog.
 */
#include "MdiAboutDialog.h"

#include "MdiShellResources.h"

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog(ShellIds::AboutDialog, parent) {}
