#include "VorlampView.h"

#include <QDir>
#include <QFileInfo>

#include "CommandIds.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "files/FileIdentity.h"
#include "FileName.h"
#include "files/FileStatus.h"
#include "MessageBox.h"
#include "formats/PictureWriter.h"
#include "PictureSaveDialog.h"
#include "VorlampDoc.h"
#include "WaveformPicture.h"

CVorlampView::CVorlampView(CDocument* document) : CView(document) {}

CVorlampDoc* CVorlampView::GetDocument() const
{
    return static_cast<CVorlampDoc*>(CView::GetDocument());
}

const MessageMap* CVorlampView::GetMessageMap() const
{
    static const MessageMap map{CView::GetMessageMap(),
                                {
                                    OnCommand(CommandIds::FileSave, &CVorlampView::OnFileSaveAs),
                                    ::OnUpdate(CommandIds::FileSave, &CVorlampView::OnUpdateFileSave),
                                    OnCommand(CommandIds::FileSaveAs, &CVorlampView::OnFileSaveAs),
                                    ::OnUpdate(CommandIds::FileSaveAs, &CVorlampView::OnUpdateFileSave),
                                }};
    return &map;
}

void CVorlampView::OnDraw(CDC* dc)
{
    const QRect client = GetClientRect();
    if (client.isEmpty())
        return;
    if (const DibImage* picture = m_canvas.Paint(client.width(), client.height(), GetDocument()->Settings()))
        picture->Draw(*dc);
}

void CVorlampView::DrawWaveform(CDC& dc, const QRect& rect) const
{
    ::DrawWaveform(dc, rect, GetDocument()->Settings());
}

void CVorlampView::OnUpdateFileSave(CCmdUI& ui)
{
    ui.Enable(!GetClientRect().isEmpty());
}

QString CVorlampView::SuggestedSaveName() const
{
    // Next to the file that Open named, under its name, but never that file itself.
    const QString opened = GetDocument()->GetPathName();
    if (opened.isEmpty())
        return QDir::current().filePath(GetDocument()->GetTitle() + QStringLiteral(".bmp"));
    const QFileInfo info(opened);
    QString suggested = info.dir().filePath(info.completeBaseName() + QStringLiteral(".bmp"));
    if (QFileInfo(suggested) == info)
        suggested = info.dir().filePath(info.completeBaseName() + QStringLiteral(" waveform.bmp"));
    return suggested;
}

void CVorlampView::OnFileSaveAs()
{
    const QString path = AskPictureSaveName(window(), SuggestedSaveName(), GetDocument()->GetPathName());
    if (!path.isEmpty())
        SavePicture(path);
}

bool CVorlampView::SavePicture(const QString& path)
{
    const QString opened = GetDocument()->GetPathName();
    if (!opened.isEmpty() && IsSameFile(FileNameBytes(path).constData(), FileNameBytes(opened).constData())) {
        AfxMessageBox(QStringLiteral("%1 is the file that was opened.\nChoose another name to save the picture.")
                          .arg(QFileInfo(path).fileName()));
        return false;
    }
    const QRect client = GetClientRect();
    DibImage image;
    if (!MakeWaveformPicture(client.width(), client.height(), GetDocument()->Settings(), image))
        return false;
    FileStatus status;
    if (!WritePictureFile(image, FileNameBytes(path).constData(), &status)) {
        AfxMessageBox(QStringLiteral("Could not save %1: %2.").arg(path, QString::fromStdString(status.Text())));
        return false;
    }
    return true;
}
