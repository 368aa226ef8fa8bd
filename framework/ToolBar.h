#pragma once

#include <QToolBar>

class CFrameWnd;

// A toolbar of command buttons from a toolbar resource; each button is its command's action,
// with the command's tooltip and its status-bar prompt while the pointer rests on it.
class CToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr unsigned CBRS_TOOLTIPS = 0x10;
    static constexpr unsigned CBRS_FLYBY = 0x20;
    static constexpr unsigned CBRS_SIZE_DYNAMIC = 0x04;
    static constexpr unsigned CBRS_ALIGN_ANY = 0xF000;

    CToolBar();

    bool Create(CFrameWnd* parent, unsigned style, int id);
    bool LoadToolBar(int resourceId);
    unsigned GetBarStyle() const { return m_style; }
    void SetBarStyle(unsigned style);
    void EnableDocking(unsigned sides);

private:
    CFrameWnd* m_frame = nullptr;
    unsigned m_style = 0;
};
