// Dromaly's window on freeglut: display mode, placement, title, handlers, keys, the mouse and
// the full-screen switch; the scene itself is CubeScene, Keys, Animation and DragTurn.
#include <string>

#include <GL/freeglut.h>

#include "Animation.h"
#include "cli/CommandLine.h"
#include "CubeScene.h"
#include "DragTurn.h"
#include "FullScreenSwitch.h"
#include "Keys.h"
#include "PictureArgument.h"
#include "SwapControl.h"
#include "WindowIdentity.h"

namespace {

// GLUT's special keys as the program's key codes; the others never arrive.
int SpecialKeyCode(int key)
{
    switch (key) {
    case GLUT_KEY_LEFT:
        return KeyCode::Left;
    case GLUT_KEY_UP:
        return KeyCode::Up;
    case GLUT_KEY_RIGHT:
        return KeyCode::Right;
    case GLUT_KEY_DOWN:
        return KeyCode::Down;
    default:
        return 0;
    }
}

void Typed(int code)
{
    // Escape never reaches HandleKey. glutLeaveMainLoop only marks the loop to stop, so control
    // comes back here.
    if (code == KeyCode::Escape) {
        glutLeaveMainLoop();
        return;
    }
    // Code 0 is what SpecialKeyCode gives for a key it does not map. A redraw is asked for only
    // when HandleKey returns true.
    if (code != 0 && HandleKey(code))
        glutPostRedisplay();
}

void OnKeyboard(unsigned char key, int, int)
{
    Typed(key);
}

void OnSpecial(int key, int, int)
{
    Typed(SpecialKeyCode(key));
}

DragTurn drag;

DragTurn::Button ButtonOf(int button)
{
    // The middle and right buttons and the wheel all become Other, so drag still hears of their
    // presses and releases.
    return button == GLUT_LEFT_BUTTON ? DragTurn::Button::Left : DragTurn::Button::Other;
}

void OnMouse(int button, int state, int x, int y)
{
    if (state == GLUT_DOWN)
        drag.Press(ButtonOf(button), x, y);
    else
        drag.Release(ButtonOf(button));
}

void OnMotion(int x, int y)
{
    // GLUT calls this only while a button is held.
    if (drag.MoveTo(x, y))
        glutPostRedisplay();
}

void Swap()
{
    glutSwapBuffers();
}

} // namespace

int main(int argc, char** argv)
{
    // The keys follow the window options in the help's closing text, the one place it has for
    // more than the two options.
    const std::string closing = std::string("freeglut's window options (-display, -geometry, -iconic, -direct, "
                                            "-indirect,\n-gldebug, -sync) apply to the window.\n\n") +
                                KeysHelp();
    const ProgramInfo info{"dromaly", "dromaly [options] [--] [PICTURE]",
                           "Draws the turning RGB cube with the Y, U, V, I and Q axes inside it,\n"
                           "and the colours of PICTURE as a cloud of points.",
                           closing.c_str(), 1};
    SplitArguments arguments = SplitCommandLine(argc, argv, GlutWindowOptions());
    if (const std::optional<int> status = CheckArguments(arguments, info))
        return *status;
    if (const std::optional<int> status = TakePictureArgument(NamesOf(arguments)))
        return *status;
    // Placement and size before glutInit, so that -geometry can override them.
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(450, 450);
    glutInit(&arguments.toolkitCount, arguments.toolkit.data());
    glutInitDisplayString("double rgba depth>=16 red>=8 green>=8 blue>=8");
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    if (glutCreateWindow("Press 'F' to toggle full screen.") <= 0)
        return 1;
    SetWindowIdentity();
    swapBuffers = Swap;
    framePacer.SetSwapWaits(SwapOnRefresh());
    ToggleFullScreen = ToggleFullScreenWindow;
    glutReshapeFunc(Reshape);
    glutIdleFunc(Idle);
    glutKeyboardFunc(OnKeyboard);
    glutSpecialFunc(OnSpecial);
    glutMouseFunc(OnMouse);
    glutMotionFunc(OnMotion);
    glutDisplayFunc(Display);
    glutMainLoop();
    return 0;
}
