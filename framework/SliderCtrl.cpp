#include "SliderCtrl.h"

#include <algorithm>
#include <iterator>

#include <QKeyEvent>
#include <QSlider>

namespace {

// Keyboard, page and end actions and the codes they notify.
struct ActionCode {
    QAbstractSlider::SliderAction action;
    int code;
};

const ActionCode ActionCodes[] = {
    {QAbstractSlider::SliderSingleStepSub, CSliderCtrl::TB_LINEUP},
    {QAbstractSlider::SliderSingleStepAdd, CSliderCtrl::TB_LINEDOWN},
    {QAbstractSlider::SliderPageStepSub, CSliderCtrl::TB_PAGEUP},
    {QAbstractSlider::SliderPageStepAdd, CSliderCtrl::TB_PAGEDOWN},
    {QAbstractSlider::SliderToMinimum, CSliderCtrl::TB_TOP},
    {QAbstractSlider::SliderToMaximum, CSliderCtrl::TB_BOTTOM},
};

// Keys whose release ends a slider action.
const int MovingKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                          Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

} // namespace

CSliderCtrl::CSliderCtrl() = default;

CSliderCtrl::~CSliderCtrl() = default;

void CSliderCtrl::Attach(QSlider* slider, int id, NotifyHandler handler)
{
    m_slider = slider;
    m_nID = id;
    m_handler = std::move(handler);
    if (!m_slider)
        return;
    connect(m_slider, &QAbstractSlider::actionTriggered, this, &CSliderCtrl::OnAction);
    // The end of a thumb drag: where the thumb was let go, then the end of the action.
    connect(m_slider, &QAbstractSlider::sliderReleased, this, [this] {
        Notify(TB_THUMBPOSITION);
        Notify(TB_ENDTRACK);
    });
    m_slider->installEventFilter(this);
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    if (!m_slider)
        return;
    m_slider->setRange(minimum, maximum);
    m_slider->setPageStep(std::max(1, (maximum - minimum) / 5));
    if (redraw)
        m_slider->update();
}

void CSliderCtrl::SetPos(int position)
{
    if (m_slider)
        m_slider->setValue(position);
}

int CSliderCtrl::GetPos() const
{
    // While a notification runs the slider's value has not caught up with its position yet.
    return m_slider ? m_slider->sliderPosition() : 0;
}

void CSliderCtrl::OnAction(int action)
{
    if (action == QAbstractSlider::SliderMove) {
        // Dragged by the thumb, or stepped by the wheel, which a trackbar reports as a line step.
        if (m_slider->isSliderDown())
            Notify(TB_THUMBTRACK);
        else
            Notify(m_slider->sliderPosition() < m_slider->value() ? TB_LINEUP : TB_LINEDOWN);
        return;
    }
    const auto found = std::find_if(std::begin(ActionCodes), std::end(ActionCodes),
                                    [action](const ActionCode& entry) { return entry.action == action; });
    if (found != std::end(ActionCodes))
        Notify(found->code);
}

bool CSliderCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_slider)
        return false;
    // A page click or a key step ends when the button or the key comes up; a thumb drag ends
    // with sliderReleased instead.
    if (event->type() == QEvent::MouseButtonRelease && !m_slider->isSliderDown())
        Notify(TB_ENDTRACK);
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() &&
            std::find(std::begin(MovingKeys), std::end(MovingKeys), key->key()) != std::end(MovingKeys))
            Notify(TB_ENDTRACK);
    }
    return false;
}

void CSliderCtrl::Notify(int code)
{
    if (m_handler)
        m_handler(code, GetPos(), this);
}
