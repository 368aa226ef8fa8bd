#pragma once

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "PictureDifference.h"
#include "PictureLoss.h"
#include "PictureView.h"

class CTessalyDoc;

// A window on a Tessaly picture: the picture seen through one channel at one decimation
// factor, magnified 1 to 4 times and centred on grey. The processed picture is a cache that
// only channel and factor commands empty; every other paint just draws it. Difference shows,
// in its place, how far it departs from the source, times a gain; Split shows the source left
// of a divider that the left button drags and the processed (or difference) picture right of
// it, both where the picture sits.
class CTessalyView : public CPictureView {
    Q_OBJECT
public:
    explicit CTessalyView(CDocument* document);

    CTessalyDoc* GetDocument() const;

    void OnDraw(CDC* dc) override;

    // Computes the processed picture when it is empty.
    void UpdateDecimatedImage();
    const DibImage& DecimatedImage() const { return decimatedImage; }

    int Factor() const { return factor; }
    int Channel() const { return channel; }
    // How far the processed picture is from the picture, measured when it was computed.
    const PictureLoss& Loss() const { return m_loss; }
    // How many times the processed picture has been computed.
    int ComputationCount() const { return m_nComputations; }
    // The title text of the current channel and factor, such as "Y(1.6)".
    QString TitleText() const;
    // Beside the picture, with the channel and the factor, and the gain of a difference.
    QString SuggestedSaveName() const override;
    // Writes the processed picture, or the difference while it shows; refuses, with a
    // message, the opened picture itself.
    bool SavePicture(const QString& path) override;

    bool IsDifference() const { return m_bDifference; }
    int Gain() const { return m_nGain; }
    // The difference picture, made by the paint after Difference is turned on.
    const DibImage& DifferenceImage() const { return m_difference; }
    bool IsSplit() const { return m_bSplit; }
    // The client column (drawing units) of the divider's line.
    int DividerColumn() const;

    // The commands, as the menus, keys and tests give them.
    void OnFactor(int id);
    void OnChannel(int id);
    void OnIncrease();
    void OnDecrease();
    void OnDifference();
    void OnGain(int id);
    void OnSplit();

protected:
    const MessageMap* GetMessageMap() const override;
    // The processed picture once made; the opened one until then.
    const DibImage& ShownPicture() const override;
    bool DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target) override;
    // The source pixel with the processed one beside it, in the channel's colour space, and
    // the difference's; under Split, first the name of the side the pointer is on.
    QString DescribePixelAt(QPoint at, QPointF client) const override;

    // The left button takes the divider where the pointer is near it, and drags it.
    void OnLButtonDown(MouseFlags flags, QPointF point) override;
    void OnMouseMove(MouseFlags flags, QPointF point) override;
    void OnLButtonUp(MouseFlags flags, QPointF point) override;

    void OnUpdateFactor(CCmdUI& ui);
    void OnUpdateChannel(CCmdUI& ui);
    void OnUpdateLossPane(CCmdUI& ui);
    void OnUpdateDifference(CCmdUI& ui);
    void OnUpdateGain(CCmdUI& ui);
    void OnUpdateSplit(CCmdUI& ui);

private:
    void Refresh();
    void StepFactor(int step);
    // Paints now, after a command that changes what the view shows.
    void Repaint();
    // The processed picture, then the difference when it is shown and out of date.
    void UpdateShownImages();
    // What the view shows right of the divider, or alone: the difference or the processed picture.
    const DibImage& ProcessedSide() const;
    // The surround's inverse.
    static QColor DividerColour();
    // The divider's column in the drawing, where the window's column scrolled to.
    // The client columns [from, to) the divider may take: those the picture covers where it is
    // narrower than the window, every column otherwise.
    struct ColumnSpan {
        int from, to;
    };
    ColumnSpan DividerSpan() const;
    int DividerX() const;
    bool NearDivider(QPointF point) const;
    void MoveDivider(qreal x);

    int factor = 3;
    int channel = NoneChannel;
    DibImage decimatedImage;
    DibImage m_spare; // the last processed picture, whose memory the next run reuses
    PictureLoss m_loss;
    int m_nComputations = 0;
    bool m_bRunFailed = false;
    bool m_bDifference = false;
    int m_nGain = DefaultDifferenceGain;
    DibImage m_difference;
    bool m_bDifferenceStale = true; // a command has changed what it is made of
    bool m_bSplit = false;
    // The divider's place as a part of the columns it may take (DividerSpan): through resizes
    // and a maximised window it stays where it was on a picture narrower than the window, and
    // stays put in the window while a wider picture scrolls under it.
    double m_dDivider = 0.5;
    bool m_bDragging = false;
};
