#include "TessalyDoc.h"

#include <QFileInfo>

#include "BmpWriter.h"
#include "FileIdentity.h"
#include "FileStatus.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "TessalyView.h"
#include "WinApp.h"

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
    if (IsSameFile(QFile::encodeName(path).constData(), QFile::encodeName(GetPathName()).constData())) {
        AfxMessageBox(QStringLiteral("%1 is the picture that is open.\nChoose another name to save the "
                                     "processed picture.")
                          .arg(QFileInfo(path).fileName()));
        return false;
    }
    CTessalyView* view = ViewToSave();
    if (!view)
        return false;
    view->UpdateDecimatedImage();
    FileStatus status;
    if (!WriteBmp(view->DecimatedImage(), QFile::encodeName(path).constData(), BmpCoding::Uncompressed, &status)) {
        AfxMessageBox(QStringLiteral("Could not write %1: %2.").arg(path, QString::fromStdString(status.Text())));
        return false;
    }
    return true;
}
