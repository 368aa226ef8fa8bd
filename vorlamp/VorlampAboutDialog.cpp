/*
 * Ties the About box to its dialog template number, nothing more.
 */
#include "VorlampAboutDialog.h"

#include "VorlampIds.h"

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog(VorlampIds::AboutDialog, parent) {}
