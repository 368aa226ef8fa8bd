#pragma once

#include <functional>

#include <QObject>

class QSlider;

// A dialog's slider control as the programs use it: the trackbar's range and position, and its
// notifications under the trackbar's codes. QSlider's signals and events are turned into those
// codes here and nowhere else.
class CSliderCtrl : public QObject {
    Q_OBJECT
public:
    enum Notification {
        TB_LINEUP = 0,
        TB_LINEDOWN = 1,
        TB_PAGEUP = 2,
        TB_PAGEDOWN = 3,
        TB_THUMBPOSITION = 4,
        TB_THUMBTRACK = 5,
        TB_TOP = 6,
        TB_BOTTOM = 7,
        TB_ENDTRACK = 8,
    };
    // Gets the code, the position after the change and the control.
    using NotifyHandler = std::function<void(int code, int position, CSliderCtrl* control)>;

    CSliderCtrl();
    ~CSliderCtrl() override;

    // Binds this control to the dialog's slider; null leaves it unbound.
    void Attach(QSlider* slider, int id, NotifyHandler handler);

    // The page step follows the range, a fifth of it, as a trackbar's does.
    void SetRange(int minimum, int maximum, bool redraw = false);
    // Outside the range the slider keeps the nearest end.
    void SetPos(int position);
    int GetPos() const;
    int GetDlgCtrlID() const { return m_nID; }
    QSlider* Slider() const { return m_slider; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAction(int action);
    void Notify(int code);

    QSlider* m_slider = nullptr;
    int m_nID = 0;
    NotifyHandler m_handler;
};
