#pragma once

#include <QString>

class DibImage;
struct PictureRowSource;
class QWidget;

// What the window has open, so that the refusal of its name says what it is: Tessaly and
// Plexwick open pictures, Vorlamp any file at all (it reads nothing of it).
enum class OpenedKind { Picture, File };

// Asks for the name to save a picture under, as a BMP or PNG file: suggests suggestedPath,
// offers "BMP pictures (*.bmp)" and "PNG pictures (*.png)" and adds the chosen kind's extension
// when none is typed. The opened picture itself (openedPath, compared by device and inode,
// links included), names that are not regular files and names of other extensions are refused
// with a message before any question about replacing a file, and the dialog stays open. Empty
// when the user cancels.
QString AskPictureSaveName(QWidget* parent, const QString& suggestedPath, const QString& openedPath,
                           OpenedKind openedKind = OpenedKind::Picture);

// Writes the picture to path as an uncompressed BMP or a PNG, by its extension, unless path is
// the opened picture itself (device and inode). Tells the user why in a message box when it
// does not write.
bool SavePictureFile(const DibImage& picture, const QString& path, const QString& openedPath,
                     OpenedKind openedKind = OpenedKind::Picture);
// The same for a picture whose rows are made while they are written.
bool SavePictureFile(const PictureRowSource& rows, const QString& path, const QString& openedPath,
                     OpenedKind openedKind = OpenedKind::Picture);
