#pragma once

// Dragging with the left button turns the cube as the arrow keys do: motion across changes
// angleY, up and down angleX, half a degree per pixel (right and down as Right and Down).
// Other buttons do nothing.
class DragTurn {
public:
    enum class Button { Left, Other };

    void Press(Button button, int x, int y);
    void Release(Button button);
    // The pointer moved with a button held; true when the view turned.
    bool MoveTo(int x, int y);

private:
    bool m_dragging = false;
    int m_x = 0;
    int m_y = 0;
};
