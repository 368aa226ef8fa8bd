#pragma once

#include <vector>

#include <QWidget>

class QLabel;

// The panes of a status bar, laid out here rather than by the bar's own layout so that they
// never set the window's minimum size: the message pane takes what the fixed panes leave and
// cuts a long prompt short with an ellipsis, and the fixed panes (the program's information,
// the lock keys) keep their width and give way whole, those nearest the message pane first,
// when the message pane would have less room than its resting text needs; empty fixed panes
// also give way to a message longer than the room it has.
class StatusPanes : public QWidget {
public:
    explicit StatusPanes(QWidget* parent);

    QLabel* AddMessagePane(const QString& idleText);
    // A pane as wide as its sample text.
    QLabel* AddFixedPane(const QString& sample);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Arrange();
    int PaneHeight() const;

    QLabel* m_message = nullptr;
    int m_messageReserve = 0;
    std::vector<QLabel*> m_fixed;
};
