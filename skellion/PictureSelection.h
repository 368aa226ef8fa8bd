#pragma once

// The picture's start-up selection: the file named by g_fileName, else the user's choice in
// the open-file dialog, offered after a message box that says the file did not open (with the
// reason when the command line named it). False when the user cancels.
bool SelectPicture();
// A colour-table picture becomes a 3-byte picture once, before the display is set up.
void ConvertPictureToTrueColour();
