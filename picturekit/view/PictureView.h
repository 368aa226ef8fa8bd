#pragma once

#include <optional>
#include <span>

#include <QString>

#include "MagnificationItem.h"
#include "ScrollView.h"

class CPictureDoc;
class DibImage;
class PictureRect;

// A scrolling window on a picture document of the MDI programs: the picture magnified by one
// of the program's magnification commands and centred on a grey surround, scrollable when
// larger than the window; Save and Save As write what the view shows under a new name; Ctrl +
// wheel zooms around the pointer; the pixel under the pointer goes to the status bar. A
// program's view says what Save writes and suggests, and how a part of the picture is drawn.
class CPictureView : public CScrollView {
    Q_OBJECT
public:
    CPictureView(CDocument* document, std::span<const MagnificationItem> magnifications);

    CPictureDoc* GetDocument() const;

    // Sets the scroll sizes to the magnified picture and repaints.
    void OnUpdate(CView* sender, long hint) override;
    void OnDraw(CDC* dc) override;

    int Magnification() const { return m_nMagnification; }
    void OnMagnification(int id);

    // The name Save As suggests, beside the opened picture.
    virtual QString SuggestedSaveName() const = 0;
    // Writes what the view shows to path, never the opened picture's own file; false, after
    // saying why, when it does not.
    virtual bool SavePicture(const QString& path) = 0;

    // The picture point, in picture pixels and fractions of them, under a pointer position in
    // the viewport's own units.
    QPointF PicturePointAt(QPointF pointer) const;

    // The grey around the picture.
    static QColor SurroundColour();

protected:
    const MessageMap* GetMessageMap() const override;
    // Ctrl + wheel steps through the magnifications; the plain wheel scrolls.
    bool OnMouseWheel(MouseFlags flags, int delta, QPointF point) override;
    // The pixel under the pointer goes to the status bar.
    void OnMouseMove(MouseFlags flags, QPointF point) override;
    void OnMouseEnter(QPointF point) override;
    void OnMouseLeave() override;
    // The picture moves under a pointer that stays: the readout follows it.
    void OnScrolled() override;

    void OnUpdateMagnification(CCmdUI& ui);
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI& ui);
    void OnUpdatePixelPane(CCmdUI& ui);

    // The document's picture, as opened.
    const DibImage& Picture() const;
    // The picture the view places and draws parts of: by default the opened one.
    virtual const DibImage& ShownPicture() const { return Picture(); }
    // Draws the picture pixels `pixels` stretched onto `target` (drawing units); false when
    // nothing could be drawn, and the grey covers the place.
    virtual bool DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target) = 0;
    // The status bar's text for the picture pixel at, which the pointer is over at the client
    // point (drawing units); by default the opened picture's pixel.
    virtual QString DescribePixelAt(QPoint at, QPointF client) const;

    // Where the shown picture sits in the drawing.
    PictureRect Placement() const;

    // What the view shows has changed (a command, a key, the wheel, a scroll): the readout
    // names what is under the pointer now, or nothing when the pointer is elsewhere.
    void RefreshReadout();

private:
    // The picture point under a point of the client rectangle (drawing units).
    QPointF PicturePointAtClient(QPointF client) const;
    void SetScrollSizesForPicture();
    // Shows text in the pixel pane now, through the panes' update handlers.
    void ShowPixelText(const QString& text);
    // The pixel under the client point (drawing units) to the pixel pane.
    void ShowPixelAt(QPointF client);

    std::span<const MagnificationItem> m_magnifications;
    int m_nMagnification = 1;
    QString m_strPixel;
    // Where the pointer is over the client area (drawing units), while it is there.
    std::optional<QPointF> m_pointer;
};
