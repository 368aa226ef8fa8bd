#pragma once

#include <map>

#include <QStatusBar>

class CFrameWnd;
class QLabel;

// A status bar with a message pane ("Ready" at rest, a command's prompt while it is
// highlighted) and indicator panes that follow the Caps, Num and Scroll Lock keys.
class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CStatusBar();
    ~CStatusBar() override;

    bool Create(CFrameWnd* parent, int id);
    bool SetIndicators(const int* ids, int count);
    void UpdateIndicators();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_messagePane = nullptr;
    std::map<int, QLabel*> m_indicators;
};
