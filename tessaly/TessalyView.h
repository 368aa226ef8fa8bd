#pragma once

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "PictureLoss.h"
#include "PictureView.h"

class CTessalyDoc;

// A window on a Tessaly picture: the picture seen through one channel at one decimation
// factor, magnified 1 to 4 times and centred on grey. The processed picture is a cache that
// only channel and factor commands empty; every other paint just draws it.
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
    // Beside the picture, with the channel and the factor.
    QString SuggestedSaveName() const override;
    // Writes the processed picture; refuses, with a message, the opened picture itself.
    bool SavePicture(const QString& path) override;

    // The commands, as the menus, keys and tests give them.
    void OnFactor(int id);
    void OnChannel(int id);
    void OnIncrease();
    void OnDecrease();

protected:
    const MessageMap* GetMessageMap() const override;
    // The processed picture once made; the opened one until then.
    const DibImage& ShownPicture() const override;
    bool DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target) override;
    // The source pixel with the processed one beside it, in the channel's colour space.
    QString DescribePixelAt(QPoint at) const override;

    void OnUpdateFactor(CCmdUI& ui);
    void OnUpdateChannel(CCmdUI& ui);
    void OnUpdateLossPane(CCmdUI& ui);

private:
    void Refresh();
    void StepFactor(int step);

    int factor = 3;
    int channel = NoneChannel;
    DibImage decimatedImage;
    DibImage m_spare;  // the last processed picture, whose memory the next run reuses
    PictureLoss m_loss;
    int m_nComputations = 0;
    bool m_bRunFailed = false;
};
