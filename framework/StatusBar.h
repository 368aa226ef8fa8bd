#pragma once

#include <map>
#include <vector>

#include <QStatusBar>

class CFrameWnd;
class QLabel;
class StatusPanes;

// A status bar with a message pane and indicator panes that follow the Caps, Num and Scroll Lock
// keys. The pane says "Ready" at rest; while a menu is open it shows the highlighted item's
// prompt, and nothing for an item without one (a submenu, a command with no prompt); a toolbar
// button shows its prompt while the pointer rests on it. Prompts take the place of "Ready" in
// the same pane, so the text never moves. The panes never make the window wider (StatusPanes).
class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CStatusBar();
    ~CStatusBar() override;

    bool Create(CFrameWnd* parent, int id);
    bool SetIndicators(const int* ids, int count);
    void UpdateIndicators();
    // The text of a pane that is not a lock key's (the program's own information).
    void SetPaneText(int id, const QString& text);
    QString GetPaneText(int id) const;
    // The ids of those panes, which update handlers fill as the command states are updated.
    std::vector<int> InformationPanes() const;
    QString MessageText() const;
    // Shows the text in the message pane until the next prompt replaces it: the pane's own
    // return to "Ready" when a menu closes or a prompt ends leaves it.
    void ShowMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPrompt(const QString& prompt);
    void ShowIdleAfterMenus();

    StatusPanes* m_panes = nullptr;
    QLabel* m_messagePane = nullptr;
    bool m_holdsMessage = false;
    std::map<int, QLabel*> m_indicators;
};
