#pragma once

#include <vector>

#include <QWidget>

class QLabel;

// The panes of a status bar, laid out here rather than by the bar's own layout so that they
// never set the window's minimum size: the message pane takes what the other panes leave and
// cuts a long prompt short with an ellipsis. When the message pane would have less room than
// its resting text needs, an elastic pane (the pixel readout) first narrows to its shortest
// sample, cutting its text short at the end; then the fixed panes (the program's other
// information, the lock keys) give way whole, those nearest the message pane first; then an
// elastic pane narrows further, taking the resting text's room if it must, but it never goes.
// Empty panes also give way to a message longer than the room it has.
class StatusPanes : public QWidget {
public:
    explicit StatusPanes(QWidget* parent);

    QLabel* AddMessagePane(const QString& idleText);
    // A pane as wide as its sample text.
    QLabel* AddFixedPane(const QString& sample);
    // A pane as wide as its longest sample where there is room, and never hidden.
    QLabel* AddElasticPane(const QString& longest, const QString& shortest);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A pane beside the message pane: its widest and its narrowest width, the same for a
    // fixed pane.
    struct Pane {
        QLabel* label;
        int widest;
        int narrowest;
        bool elastic;
    };

    QLabel* AddPane(int widest, int narrowest, bool elastic);
    void Arrange();
    int PaneHeight() const;

    QLabel* m_message = nullptr;
    int m_messageReserve = 0;
    std::vector<Pane> m_panes;
};
