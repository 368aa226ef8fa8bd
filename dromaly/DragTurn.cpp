/*
 * Turns left-button drags into changes of the shared view's angles. Press sets the reference point
 * and each MoveTo turns by the distance from it.
 */
#include "DragTurn.h"

#include "ViewState.h"

namespace {

constexpr float DegreesPerPixel = 0.5f;

} // namespace

void DragTurn::Press(Button button, int x, int y)
{
    if (button != Button::Left)
        return;
    m_dragging = true;
    m_x = x;
    m_y = y;
}

void DragTurn::Release(Button button)
{
    if (button == Button::Left)
        m_dragging = false;
}

bool DragTurn::MoveTo(int x, int y)
{
    if (!m_dragging || (x == m_x && y == m_y))
        return false;
    view.angleY += DegreesPerPixel * float(x - m_x);
    view.angleX += DegreesPerPixel * float(y - m_y);
    // Moving the reference point along makes each pixel count once: moves of 4 and 6 pixels add 2
    // and 3 degrees.
    m_x = x;
    m_y = y;
    return true;
}
