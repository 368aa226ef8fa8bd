/*
 * Shows, steps and saves a picture as one interlaced field. The interlace flag and the field
 * number are the state that the commands change, and painting, the suggested name and saving read
 * both, so a saved file matches the window. A command changes the state and invalidates; the
 * pixels follow at the next paint through DrawPicturePart.
 */
#include "PlexwickView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "FieldPicture.h"
#include "MessageBox.h"
#include "PictureSaveDialog.h"
#include "PlexwickCommands.h"
#include "PlexwickDoc.h"

using namespace PlexwickCommands;

CPlexwickView::CPlexwickView(CDocument* document) : CPictureView(document, Magnifications) {}

CPlexwickDoc* CPlexwickView::GetDocument() const
{
    // The cast is unchecked: the view must be created on a CPlexwickDoc, although the constructor
    // takes any CDocument.
    return static_cast<CPlexwickDoc*>(CView::GetDocument());
}

const MessageMap* CPlexwickView::GetMessageMap() const
{
    static const MessageMap map{
        CPictureView::GetMessageMap(),
        {
            OnCommand(Interlace, &CPlexwickView::OnInterlace),
            ::OnUpdate(Interlace, &CPlexwickView::OnUpdateInterlace),
            OnCommand(NextField, &CPlexwickView::OnNextField),
            ::OnUpdate(NextField, &CPlexwickView::OnUpdateNextField),
            OnCommandRange(MagnificationFirst, MagnificationLast, &CPlexwickView::OnMagnification),
            OnUpdateRange(MagnificationFirst, MagnificationLast, &CPlexwickView::OnUpdateMagnification),
        }};
    return &map;
}

bool CPlexwickView::DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target)
{
    // Straight from the picture where the window's direct path can blank the rows itself, or
    // nothing is blanked; through a blanked copy of the part elsewhere (printing, say).
    const DibImage& picture = Picture();
    if (!m_bInterlace) {
        picture.Draw(dc, target.x(), target.y(), target.width(), target.height(), pixels.x(), pixels.y(),
                     pixels.width(), pixels.height());
        return true;
    }
    if (picture.DrawBlankingRows(dc, target.x(), target.y(), target.width(), target.height(), pixels.x(), pixels.y(),
                                 pixels.width(), pixels.height(), m_nField))
        return true;
    // The scratch starts at the part's corner, hence source 0, 0 in the draw below. Parity still
    // counts from the picture's top: for a part starting at row 3 with field 1, scratch row 0 is
    // blanked.
    DibImage scratch;
    if (!MakeFieldPicture(Picture(), m_bInterlace, m_nField, pixels, scratch))
        return false;
    scratch.Draw(dc, target.x(), target.y(), target.width(), target.height(), 0, 0, pixels.width(), pixels.height());
    return true; // the scratch goes here, before the paint ends
}

void CPlexwickView::OnInterlace()
{
    m_bInterlace = !m_bInterlace;
    Invalidate();
}

void CPlexwickView::OnUpdateInterlace(CCmdUI& ui)
{
    ui.SetCheck(m_bInterlace);
}

void CPlexwickView::OnNextField()
{
    // Flips between the two fields: 0 gives -1 & 1 = 1, and 1 gives 0.
    m_nField = (m_nField - 1) & 1;
    Invalidate();
}

void CPlexwickView::OnUpdateNextField(CCmdUI& ui)
{
    ui.Enable(m_bInterlace);
}

QString CPlexwickView::SuggestedSaveName() const
{
    const QFileInfo opened(GetDocument()->GetPathName());
    // With field 1 at 4x, tower.pcx suggests tower-field1-4x.bmp; with interlacing off,
    // tower-4x.bmp.
    const QString field = m_bInterlace ? QStringLiteral("-field%1").arg(m_nField) : QString();
    const QString name = QStringLiteral("%1%2-%3x.bmp").arg(opened.completeBaseName(), field).arg(Magnification());
    return opened.dir().filePath(name);
}

bool CPlexwickView::SavePicture(const QString& path)
{
    // Asked first, as ShownPictureRows requires. The encoded name is a temporary that lives only
    // until this call returns, so its pointer must not be kept.
    if (!ShownPictureFits(Picture(), Magnification(), QFile::encodeName(path).constData())) {
        AfxMessageBox(QStringLiteral("The picture at %1x is too large to save.").arg(Magnification()));
        return false;
    }
    return SavePictureFile(ShownPictureRows(Picture(), m_bInterlace, m_nField, Magnification()), path,
                           GetDocument()->GetPathName());
}
