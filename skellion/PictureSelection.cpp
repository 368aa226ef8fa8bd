/*
 * Loads g_image from the file that g_fileName names, and can then widen it to 3 bytes a pixel.
 * Selection tries that name first, then alternates message and dialog until a file opens or the
 * user cancels. Conversion works on whatever g_image holds, so it belongs after a successful
 * selection.
 */
#include "PictureSelection.h"

#include <QFile>
#include <QFileDialog>

#include "picture/DeviceContext.h"
#include "files/FileStatus.h"
#include "SkellionMessageBox.h"
#include "formats/PictureFile.h"
#include "Skellion.h"

namespace {

void SayCouldNotOpen()
{
    ShowSkellionMessage(QStringLiteral("Couldn't open bitmap '%1'").arg(QString::fromLocal8Bit(g_fileName.c_str())));
}

} // namespace

bool SelectPicture()
{
    FileStatus status;
    if (OpenPictureFile(g_fileName.c_str(), g_image, &status))
        return true;
    // A picture the user named says why it did not open; interlaceimage.bmp, looked for unasked,
    // and the dialog's choices are as they always were.
    if (g_pictureNamed)
        ShowSkellionMessage(
            QStringLiteral("Cannot open %1: %2.")
                .arg(QString::fromLocal8Bit(g_fileName.c_str()), QString::fromStdString(status.Text())));
    else
        SayCouldNotOpen();
    for (;;) {
        QFileDialog dialog(nullptr, QString::fromLatin1(Title), QString(), QString::fromLatin1(PictureOpenFilter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        dialog.selectFile(QString::fromLocal8Bit(g_fileName.c_str()));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        // Stored before the open is tried, so a failure's message and the next dialog's
        // preselected file use the new name; a later cancel leaves it in place.
        g_fileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
        if (OpenPictureFile(g_fileName.c_str(), g_image))
            return true;
        SayCouldNotOpen();
    }
}

void ConvertPictureToTrueColour()
{
    if (!g_image.IsValid() || g_image.BytesPerPixel() >= 3)
        return;
    DibImage converted;
    if (!converted.Create(g_image.Width(), g_image.Height(), 3))
        return; // reported; the colour-table picture is shown as it is
    converted.DrawingContext()->BitBlt(0, 0, g_image.Width(), g_image.Height(), *g_image.DrawingContext(), 0, 0);
    // Swapped in only after the copy, because the blit still reads the old picture from g_image.
    g_image.Swap(converted);
}
