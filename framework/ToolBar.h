#pragma once

#include <QToolBar>

class CFrameWnd;

// A toolbar of command buttons from a toolbar resource; each button is its command's action,
// with the command's tooltip and its status-bar prompt while the pointer rests on it.
class CToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr unsigned CBRS_ALIGN_ANY = 0xF000;

    CToolBar();

    bool Create(CFrameWnd* parent, int id);
    bool LoadToolBar(int resourceId);
    // The sides it may dock on; any side bit lets it move and float, none keeps it in place.
    void EnableDocking(unsigned sides);

private:
    CFrameWnd* m_frame = nullptr;
};
