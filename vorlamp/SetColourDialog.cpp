/*
 * Runs the colour dialog on a colour owned by the caller. A slider message first saves the backup,
 * then rebuilds the colour from the three sliders of the group that moved, sets the other group to
 * match, and refreshes texts and view. The buttons change the colour directly and then refresh
 * everything through RefreshAll. The colour behind m_pColour is the only master copy; sliders and
 * texts are derived from it in rounded form.
 */
#include "SetColourDialog.h"

#include <utility>

#include <QLoggingCategory>

#include "text/CNumber.h"
#include "CompositeSignal.h"
#include "View.h"
#include "VorlampIds.h"

using namespace VorlampIds;

// The dialog's trace lines ("Backup", "No backup", "Other backup") go to stderr;
// QT_LOGGING_RULES="vorlamp.setcolour=false" silences them.
Q_LOGGING_CATEGORY(lcSetColour, "vorlamp.setcolour")

namespace {

// The backup for the thumb drag in progress has been taken: program-wide, so that it lasts
// from one opening of the dialog to the next; a drag's end notifications clear it.
bool s_bTrackBackupTaken = false;

// Cuts toward zero; callers that want rounding add 0.5 first.
int Truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

// Both pointers are kept, not owned. The colour must be non-null and outlive the dialog, as every
// change is written through it.
CSetColourDialog::CSetColourDialog(ColourTriple* colour, CView* view, QWidget* parent)
    : CDialog(SetColourDialog, parent),
      m_pColour(colour),
      m_pView(view)
{}

const MessageMap* CSetColourDialog::GetMessageMap() const
{
    static const MessageMap map{CDialog::GetMessageMap(),
                                {
                                    OnCommand(FixLuminanceButton, &CSetColourDialog::OnFixLuminance),
                                    OnCommand(FixSaturationButton, &CSetColourDialog::OnFixSaturation),
                                    OnCommand(UndoButton, &CSetColourDialog::OnUndo),
                                }};
    return &map;
}

void CSetColourDialog::DoDataExchange()
{
    CDialog::DoDataExchange();
    DDX_Control(SliderValue, m_sliderValue);
    DDX_Control(SliderSaturation, m_sliderSaturation);
    DDX_Control(SliderHue, m_sliderHue);
    DDX_Control(SliderRed, m_sliderRed);
    DDX_Control(SliderGreen, m_sliderGreen);
    DDX_Control(SliderBlue, m_sliderBlue);
}

bool CSetColourDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Slider units: hundredths for the RGB, saturation and value sliders, whole degrees for the
    // hue. RefreshAll below sets positions in these units, so the ranges come first.
    m_sliderRed.SetRange(0, 100);
    m_sliderGreen.SetRange(0, 100);
    m_sliderBlue.SetRange(0, 100);
    m_sliderHue.SetRange(0, 359);
    m_sliderSaturation.SetRange(0, 100);
    m_sliderValue.SetRange(0, 100);
    RefreshAll();
    // With the backup equal to the colour, Undo before any change has no visible effect.
    m_backup = *m_pColour;
    return true;
}

void CSetColourDialog::OnHScroll(int code, int position, CSliderCtrl* control)
{
    CDialog::OnHScroll(code, position, control);
    // Has to run before the switch, which overwrites the colour that the backup should hold.
    TakeBackup(code);
    switch (control->GetDlgCtrlID()) {
    // All three sliders of the group are read, so the two that did not move also snap to their
    // slider steps: a red of 0.899 becomes 0.9 when green is moved.
    case SliderRed:
    case SliderGreen:
    case SliderBlue:
        *m_pColour = {m_sliderRed.GetPos() * 0.01, m_sliderGreen.GetPos() * 0.01, m_sliderBlue.GetPos() * 0.01};
        // Only the other group is repositioned; the sliders being moved keep the positions the
        // user gave them.
        UpdateHsvSliders();
        break;
    case SliderHue:
    case SliderSaturation:
    case SliderValue:
        *m_pColour =
            HsvToRgb({double(m_sliderHue.GetPos()), m_sliderSaturation.GetPos() * 0.01, m_sliderValue.GetPos() * 0.01});
        UpdateRgbSliders();
        break;
    default:
        break;
    }
    UpdateTexts();
    InvalidateView();
}

// The backup holds the colour from before the change this notification brings: a whole drag
// is one Undo step, every key or page step is one.
void CSetColourDialog::TakeBackup(int code)
{
    switch (code) {
    // The end of a drag keeps the backup and only clears the flag, so that the next drag takes a
    // new one.
    case CSliderCtrl::TB_THUMBPOSITION:
    case CSliderCtrl::TB_ENDTRACK:
        qCDebug(lcSetColour, "No backup");
        s_bTrackBackupTaken = false;
        break;
    case CSliderCtrl::TB_THUMBTRACK:
        // Only the first message of a drag saves the colour; later ones would replace it with a
        // colour from the middle of the drag.
        if (!s_bTrackBackupTaken) {
            m_backup = *m_pColour;
            s_bTrackBackupTaken = true;
            qCDebug(lcSetColour, "Backup");
        }
        break;
    default:
        qCDebug(lcSetColour, "Other backup");
        m_backup = *m_pColour;
        break;
    }
}

void CSetColourDialog::OnFixLuminance()
{
    // Saved first, because FixLuminance changes the three components in place.
    m_backup = *m_pColour;
    FixLuminance(m_pColour->first, m_pColour->second, m_pColour->third);
    RefreshAll();
}

void CSetColourDialog::OnFixSaturation()
{
    m_backup = *m_pColour;
    FixSaturation(m_pColour->first, m_pColour->second, m_pColour->third);
    RefreshAll();
}

void CSetColourDialog::OnUndo()
{
    // A swap, not a copy: a second Undo brings the undone change back.
    std::swap(*m_pColour, m_backup);
    RefreshAll();
}

void CSetColourDialog::SetValueText(int id, double value)
{
    // "%1.3f", in the C locale.
    SetDlgItemText(id, QString::fromStdString(CNumber(value, 'f', 3)));
}

void CSetColourDialog::UpdateTexts()
{
    const ColourTriple& rgb = *m_pColour;
    SetValueText(EditRed, rgb.first);
    SetValueText(EditGreen, rgb.second);
    SetValueText(EditBlue, rgb.third);
    const ColourTriple yiq = RgbToYiq(rgb);
    SetValueText(EditY, yiq.first);
    SetValueText(EditI, yiq.second);
    SetValueText(EditQ, yiq.third);
    const ColourTriple hsv = RgbToHsv(rgb);
    SetValueText(EditHue, hsv.first);
    SetValueText(EditSaturation, hsv.second);
    SetValueText(EditValue, hsv.third);
    // The same test that the two corrections make, so the buttons are enabled just when pressing
    // them would change the colour.
    const bool outside = CompositeExcursion(rgb.first, rgb.second, rgb.third) != 0.0;
    for (int id : {FixLuminanceButton, FixSaturationButton}) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(outside);
    }
}

void CSetColourDialog::UpdateRgbSliders()
{
    // Adding 0.5 rounds to the nearest step: 0.756 sits at 76. Only the slider is rounded; the
    // colour keeps its full precision.
    m_sliderRed.SetPos(Truncated(0.5 + 100.0 * m_pColour->first));
    m_sliderGreen.SetPos(Truncated(0.5 + 100.0 * m_pColour->second));
    m_sliderBlue.SetPos(Truncated(0.5 + 100.0 * m_pColour->third));
}

void CSetColourDialog::UpdateHsvSliders()
{
    // The hue is truncated, not rounded: 59.982 sits at 59.
    const ColourTriple hsv = RgbToHsv(*m_pColour);
    // Rounding could turn 359.7 into 360, beyond the slider's last position of 359.
    m_sliderHue.SetPos(Truncated(hsv.first));
    m_sliderSaturation.SetPos(Truncated(0.5 + 100.0 * hsv.second));
    m_sliderValue.SetPos(Truncated(0.5 + 100.0 * hsv.third));
}

// For changes that did not come from a slider, where both groups have to follow the colour.
void CSetColourDialog::RefreshAll()
{
    UpdateTexts();
    UpdateRgbSliders();
    UpdateHsvSliders();
    InvalidateView();
}

void CSetColourDialog::InvalidateView()
{
    // The view may be null; the dialog then edits the colour without repainting.
    if (m_pView)
        m_pView->Invalidate();
}
