/*
 * Asks for a BMP name and writes a picture under it, refusing the file the picture was opened
 * from. AskPictureSaveName runs a dialog that tests the name when the user accepts it and stays
 * open after a refusal. Both SavePictureFile overloads go through SaveWith, which repeats the test
 * for the opened picture before it calls the writer. The two steps share no state, so the caller
 * hands the chosen path and the opened path on to the save.
 */
#include "PictureSaveDialog.h"

#include <functional>

#include <QFileDialog>
#include <QFileInfo>

#include "BmpWriter.h"
#include "FileIdentity.h"
#include "FileName.h"
#include "FileStatus.h"
#include "MessageBox.h"

namespace {

bool IsOpenedPicture(const QString& path, const QString& openedPath)
{
    // With an empty openedPath no name counts as the opened picture. The byte arrays are
    // temporaries that last until IsSameFile returns.
    return !openedPath.isEmpty() &&
           IsSameFile(FileNameBytes(path).constData(), FileNameBytes(openedPath).constData());
}

void RefuseOpenedPicture(const QString& path)
{
    AfxMessageBox(QStringLiteral("%1 is the picture that is open.\nChoose another name to save the "
                                 "picture as this window shows it.")
                      .arg(QFileInfo(path).fileName()));
}

// Writes through `write` unless path is the opened picture itself; says why when it does not.
bool SaveWith(const std::function<bool(const char* name, FileStatus* status)>& write, const QString& path,
              const QString& openedPath)
{
    // Asked again here: a name may come from elsewhere than the dialog.
    if (IsOpenedPicture(path, openedPath)) {
        RefuseOpenedPicture(path);
        return false;
    }
    FileStatus status;
    if (!write(FileNameBytes(path).constData(), &status)) {
        // Both places are filled in one pass, so a path that itself contains %2 is shown
        // unchanged.
        AfxMessageBox(QStringLiteral("Could not write %1: %2.").arg(path, QString::fromStdString(status.Text())));
        return false;
    }
    return true;
}

// Qt's own file dialog, whose accept can look at the name before the replace question.
class PictureSaveDialog : public QFileDialog {
public:
    PictureSaveDialog(QWidget* parent, const QString& suggestedPath, const QString& openedPath)
        : QFileDialog(parent, QStringLiteral("Save As")), m_openedPath(openedPath)
    {
        // A native dialog would put its own replace question before accept below could test the
        // name.
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilter(QStringLiteral("BMP pictures (*.bmp)"));
        // The suffix is already part of what selectedFiles returns: a typed "picture" is tested as
        // "picture.bmp".
        setDefaultSuffix(QStringLiteral("bmp"));
        if (!suggestedPath.isEmpty()) {
            setDirectory(QFileInfo(suggestedPath).absolutePath());
            selectFile(QFileInfo(suggestedPath).fileName());
        }
    }

    void accept() override
    {
        const QStringList names = selectedFiles();
        // Returning without the base class's accept keeps the dialog open.
        if (names.size() == 1 && !Acceptable(names.front()))
            return;
        QFileDialog::accept();
    }

private:
    bool Acceptable(const QString& path) const
    {
        const QFileInfo info(path);
        if (IsOpenedPicture(path, m_openedPath)) {
            RefuseOpenedPicture(path);
            return false;
        }
        // A new name passes, and so does a link to a regular file, since QFileInfo follows links.
        // A typed folder is refused here instead of being entered.
        if (info.exists() && !info.isFile()) {
            AfxMessageBox(QStringLiteral("%1 is not a regular file.\nChoose another name.").arg(info.fileName()));
            return false;
        }
        return true;
    }

    QString m_openedPath;
};

} // namespace

QString AskPictureSaveName(QWidget* parent, const QString& suggestedPath, const QString& openedPath)
{
    PictureSaveDialog dialog(parent, suggestedPath, openedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

bool SavePictureFile(const DibImage& picture, const QString& path, const QString& openedPath)
{
    // The captures by reference hold because SaveWith calls the function before it returns.
    return SaveWith([&](const char* name, FileStatus* status) {
        return WriteBmp(picture, name, BmpCoding::Uncompressed, status);
    }, path, openedPath);
}

bool SavePictureFile(const BmpRowSource& rows, const QString& path, const QString& openedPath)
{
    return SaveWith([&](const char* name, FileStatus* status) { return WriteBmp(rows, name, status); }, path,
                    openedPath);
}
