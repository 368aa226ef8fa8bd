#pragma once

#include "ColourTriple.h"
#include "Dialog.h"
#include "SliderCtrl.h"

class CView;

// The Set Colour dialog (template 130): RGB and HSV sliders and the RGB, HSV and YIQ numbers
// of the document's colour, which it edits in place and repaints in the view after every
// change; Fix luminance and Fix saturation for a colour whose signal leaves the limits, and
// Undo, which exchanges the colour with the backup taken before the last change.
class CSetColourDialog : public CDialog {
    Q_OBJECT
public:
    CSetColourDialog(ColourTriple* colour, CView* view, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange() override;
    void OnHScroll(int code, int position, CSliderCtrl* control) override;

    void OnFixLuminance();
    void OnFixSaturation();
    void OnUndo();

    const ColourTriple& Backup() const { return m_backup; }

    CSliderCtrl m_sliderValue;
    CSliderCtrl m_sliderSaturation;
    CSliderCtrl m_sliderHue;
    CSliderCtrl m_sliderRed;
    CSliderCtrl m_sliderGreen;
    CSliderCtrl m_sliderBlue;

protected:
    const MessageMap* GetMessageMap() const override;

private:
    void TakeBackup(int code);
    void SetValueText(int id, double value);
    void UpdateTexts();
    void UpdateRgbSliders();
    void UpdateHsvSliders();
    void RefreshAll();
    void InvalidateView();

    ColourTriple* m_pColour;
    ColourTriple m_backup;
    CView* m_pView;
};
