#include "PictureSaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "FileIdentity.h"
#include "MessageBox.h"

namespace {

// Qt's own file dialog, whose accept can look at the name before the replace question.
class PictureSaveDialog : public QFileDialog {
public:
    PictureSaveDialog(QWidget* parent, const QString& suggestedPath, const QString& openedPath)
        : QFileDialog(parent, QStringLiteral("Save As")), m_openedPath(openedPath)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilter(QStringLiteral("BMP pictures (*.bmp)"));
        setDefaultSuffix(QStringLiteral("bmp"));
        if (!suggestedPath.isEmpty()) {
            setDirectory(QFileInfo(suggestedPath).absolutePath());
            selectFile(QFileInfo(suggestedPath).fileName());
        }
    }

    void accept() override
    {
        const QStringList names = selectedFiles();
        if (names.size() == 1 && !Acceptable(names.front()))
            return;
        QFileDialog::accept();
    }

private:
    bool Acceptable(const QString& path) const
    {
        const QFileInfo info(path);
        if (IsSameFile(QFile::encodeName(path).constData(), QFile::encodeName(m_openedPath).constData())) {
            AfxMessageBox(QStringLiteral("%1 is the picture that is open.\nChoose another name to save the "
                                         "processed picture.")
                              .arg(info.fileName()));
            return false;
        }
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
