/*
 * Asks for a name to save under and writes the picture there, refusing the opened file at both
 * steps. The dialog's accept checks a name before Qt's own accept may ask about replacing a file.
 * Both SavePictureFile overloads wrap their writer in a lambda and share SaveWith, which checks
 * the name again, writes, and reports a failure. The two steps share no state: the caller carries
 * the chosen path from one to the other and gives openedPath to both.
 */
#include "PictureSaveDialog.h"

#include <functional>

#include <QFileDialog>
#include <QFileInfo>

#include "files/FileIdentity.h"
#include "FileName.h"
#include "files/FileStatus.h"
#include "MessageBox.h"
#include "formats/PictureWriter.h"
#include "WinApp.h"

namespace {

bool IsOpenedPicture(const QString& path, const QString& openedPath)
{
    // An empty openedPath matches nothing, so a window without a file refuses no name here.
    return !openedPath.isEmpty() && IsSameFile(FileNameBytes(path).constData(), FileNameBytes(openedPath).constData());
}

void RefuseOpenedPicture(const QString& path, OpenedKind openedKind)
{
    // Both texts go in through one arg call, so a file name that itself contains "%2" is shown as
    // it is.
    AfxMessageBox(QStringLiteral("%1 is the %2 that is open.\nChoose another name to save the "
                                 "picture as this window shows it.")
                      .arg(QFileInfo(path).fileName(),
                           openedKind == OpenedKind::Picture ? QStringLiteral("picture") : QStringLiteral("file")));
}

// Writes through `write` unless path is the opened picture itself; says why when it does not.
bool SaveWith(const std::function<bool(const char* name, FileStatus* status)>& write, const QString& path,
              const QString& openedPath, OpenedKind openedKind)
{
    // Asked again here: a name may come from elsewhere than the dialog.
    if (IsOpenedPicture(path, openedPath)) {
        RefuseOpenedPicture(path, openedKind);
        return false;
    }
    FileStatus status;
    // The encoded name is a temporary that lasts until this call returns; a writer must not keep
    // the pointer.
    if (!write(FileNameBytes(path).constData(), &status)) {
        AfxMessageBox(QStringLiteral("Could not write %1: %2.").arg(path, QString::fromStdString(status.Text())));
        return false;
    }
    return true;
}

// Qt's own file dialog, whose accept can look at the name before the replace question.
class PictureSaveDialog : public QFileDialog {
public:
    PictureSaveDialog(QWidget* parent, const QString& suggestedPath, const QString& openedPath, OpenedKind openedKind)
        : QFileDialog(parent, QStringLiteral("Save As")),
          m_openedPath(openedPath),
          m_openedKind(openedKind)
    {
        // The platform's own dialog would handle the name and the replace question itself, out of
        // reach of accept below.
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilters(QString::fromLatin1(PictureSaveFilter).split(QStringLiteral(";;")));
        // Folder and name are set apart; a bare name gives the current folder. Without a
        // suggestion Qt's own starting folder stays.
        if (!suggestedPath.isEmpty()) {
            setDirectory(QFileInfo(suggestedPath).absolutePath());
            selectFile(QFileInfo(suggestedPath).fileName());
        }
    }

    void accept() override
    {
        // A name typed without an extension gets the chosen kind's.
        setDefaultSuffix(selectedNameFilter().contains(QStringLiteral("*.png")) ? QStringLiteral("png")
                                                                                : QStringLiteral("bmp"));
        // Read after the suffix is set, because selectedFiles adds it: "cat" with the PNG filter
        // chosen is checked as "cat.png".
        const QStringList names = selectedFiles();
        // Returning without the base accept keeps the dialog open for another name.
        if (names.size() == 1 && !Acceptable(names.front()))
            return;
        QFileDialog::accept();
    }

private:
    // The opened file is tested first, so an opened "notes.txt" is refused for being open, not for
    // its extension.
    bool Acceptable(const QString& path) const
    {
        const QFileInfo info(path);
        if (IsOpenedPicture(path, m_openedPath)) {
            RefuseOpenedPicture(path, m_openedKind);
            return false;
        }
        // A name that does not exist yet passes; a folder or a device does not.
        if (info.exists() && !info.isFile()) {
            AfxMessageBox(QStringLiteral("%1 is not a regular file.\nChoose another name.").arg(info.fileName()));
            return false;
        }
        if (!IsPictureFileName(QFile::encodeName(path).constData())) {
            // The status is made only for its text, so that the dialog words this fault as
            // FileStatus does elsewhere.
            AfxMessageBox(
                QStringLiteral("%1: %2.\nChoose a name that ends in .bmp or .png.")
                    .arg(info.fileName(), QString::fromStdString(FileStatus{FileFault::NotAPictureName, 0}.Text())));
            return false;
        }
        return true;
    }

    QString m_openedPath;
    OpenedKind m_openedKind;
};

} // namespace

QString AskPictureSaveName(QWidget* parent, const QString& suggestedPath, const QString& openedPath,
                           OpenedKind openedKind)
{
    PictureSaveDialog dialog(parent, suggestedPath, openedPath, openedKind);
    // The test for an empty list guards front() below.
    if (AfxGetApp()->ExecFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

bool SavePictureFile(const DibImage& picture, const QString& path, const QString& openedPath, OpenedKind openedKind)
{
    // Capturing by reference is enough, as SaveWith calls the lambda before it returns.
    return SaveWith([&](const char* name, FileStatus* status) { return WritePictureFile(picture, name, status); }, path,
                    openedPath, openedKind);
}

bool SavePictureFile(const PictureRowSource& rows, const QString& path, const QString& openedPath,
                     OpenedKind openedKind)
{
    // The rows object must stay valid until this returns, since its rows are made during the
    // write.
    return SaveWith([&](const char* name, FileStatus* status) { return WritePictureFile(rows, name, status); }, path,
                    openedPath, openedKind);
}
