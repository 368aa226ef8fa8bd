/*
 * Paints the document's colour as a waveform and saves the same picture to a file. OnDraw and
 * SavePicture both render from the document's current settings at the current client size, into
 * the shared m_picture and m_ground, so a saved file matches the window. Save and Save As lead to
 * one handler, which asks for a name each time.
 */
#include "VorlampView.h"

#include <QDir>
#include <QFileInfo>

#include "CommandIds.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "PictureSaveDialog.h"
#include "VorlampDoc.h"
#include "WaveformPicture.h"

CVorlampView::CVorlampView(CDocument* document) : CView(document) {}

CVorlampDoc* CVorlampView::GetDocument() const
{
    // The cast is unchecked: it relies on the application's template pairing this view with a
    // CVorlampDoc.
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
    // When the picture cannot be made, nothing is copied to the window.
    if (MakeWaveformPicture(client.width(), client.height(), GetDocument()->Settings(), m_picture, &m_ground))
        m_picture.Draw(*dc);
}

void CVorlampView::DrawWaveform(CDC& dc, const QRect& rect) const
{
    ::DrawWaveform(dc, rect, GetDocument()->Settings());
}

void CVorlampView::OnUpdateFileSave(CCmdUI& ui)
{
    // With an empty client area there is no picture to save, so both commands are disabled.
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
    // Opening bars.png suggests bars.bmp; opening bars.bmp would suggest itself, so it becomes
    // "bars waveform.bmp". Comparing QFileInfo objects rather than strings also matches two
    // spellings of one path.
    if (QFileInfo(suggested) == info)
        suggested = info.dir().filePath(info.completeBaseName() + QStringLiteral(" waveform.bmp"));
    return suggested;
}

void CVorlampView::OnFileSaveAs()
{
    const QString path =
        AskPictureSaveName(window(), SuggestedSaveName(), GetDocument()->GetPathName(), OpenedKind::File);
    if (!path.isEmpty())
        SavePicture(path);
}

bool CVorlampView::SavePicture(const QString& path)
{
    const QRect client = GetClientRect();
    // A failed render stops here, before any file is written.
    return MakeWaveformPicture(client.width(), client.height(), GetDocument()->Settings(), m_picture, &m_ground) &&
           SavePictureFile(m_picture, path, GetDocument()->GetPathName(), OpenedKind::File);
}
