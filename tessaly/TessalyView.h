#pragma once

#include "DecimationEngine.h"
#include "DibImage.h"
#include "PictureLoss.h"
#include "ScrollView.h"

class CTessalyDoc;

// A window on a Tessaly picture: the picture seen through one channel at one decimation
// factor, magnified 1 to 4 times and centred on grey. The processed picture is a cache that
// only channel and factor commands empty; every other paint just draws it.
class CTessalyView : public CScrollView {
    Q_OBJECT
public:
    explicit CTessalyView(CDocument* document);

    CTessalyDoc* GetDocument() const;

    void OnUpdate(CView* sender, long hint) override;
    void OnDraw(CDC* dc) override;

    // Computes the processed picture when it is empty.
    void UpdateDecimatedImage();
    const DibImage& DecimatedImage() const { return decimatedImage; }

    int Magnification() const { return magnification; }
    int Factor() const { return factor; }
    int Channel() const { return channel; }
    // How far the processed picture is from the picture, measured when it was computed.
    const PictureLoss& Loss() const { return m_loss; }
    // How many times the processed picture has been computed.
    int ComputationCount() const { return m_nComputations; }
    // The title text of the current channel and factor, such as "Y(1.6)".
    QString TitleText() const;
    // The name Save As suggests: beside the picture, with the channel and the factor.
    QString SuggestedSaveName() const;
    // Writes the processed picture; refuses, with a message, the opened picture itself.
    bool SavePicture(const QString& path);

    // The commands, as the menus, keys and tests give them.
    void OnMagnification(int id);
    void OnFactor(int id);
    void OnChannel(int id);
    void OnIncrease();
    void OnDecrease();

protected:
    const MessageMap* GetMessageMap() const override;
    // Ctrl + wheel steps through the magnifications; the plain wheel scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // The pixel under the pointer goes to the status bar.
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    void OnUpdateMagnification(CCmdUI& ui);
    void OnUpdateFactor(CCmdUI& ui);
    void OnUpdateChannel(CCmdUI& ui);
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI& ui);
    void OnUpdateLossPane(CCmdUI& ui);

private:
    void SetScrollSizesForPicture();
    void Refresh();
    void StepFactor(int step);

    int magnification = 1;
    int factor = 3;
    int channel = NoneChannel;
    DibImage decimatedImage;
    DibImage m_spare;  // the last processed picture, whose memory the next run reuses
    PictureLoss m_loss;
    int m_nComputations = 0;
    bool m_bRunFailed = false;
};
