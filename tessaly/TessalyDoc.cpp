#include "TessalyDoc.h"

#include <QFileInfo>

#include <sys/stat.h>

#include "BmpWriter.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "TessalyView.h"
#include "WinApp.h"

namespace {

// The same file under another name too: a symbolic or hard link to it.
bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {}, second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

CTessalyDoc::CTessalyDoc() = default;

CTessalyView* CTessalyDoc::ViewToSave() const
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
    if (auto* active = frame ? dynamic_cast<CTessalyView*>(frame->GetActiveView()) : nullptr;
        active && active->GetDocument() == this)
        return active;
    return Views().empty() ? nullptr : dynamic_cast<CTessalyView*>(Views().front());
}

bool CTessalyDoc::OnSaveDocument(const QString& path)
{
    if (IsSameFile(path, GetPathName())) {
        AfxMessageBox(QStringLiteral("%1 is the picture that is open.\nChoose another name to save the "
                                     "processed picture.")
                          .arg(QFileInfo(path).fileName()));
        return false;
    }
    CTessalyView* view = ViewToSave();
    if (!view)
        return false;
    view->UpdateDecimatedImage();
    if (!WriteBmp(view->DecimatedImage(), QFile::encodeName(path).constData())) {
        AfxMessageBox(QStringLiteral("Could not write %1.").arg(path));
        return false;
    }
    return true;
}
