#pragma once

#include <map>

#include <QDialog>

#include "CmdTarget.h"

class CSliderCtrl;
struct DialogTemplate;

// A dialog built from a dialog template: its caption, size and controls placed in dialog units,
// converted with the dialog font's average character size, and wider where its value boxes need
// it. OK (id 1) accepts and Cancel
// (id 2) or Escape rejects; any other button runs its id as a command of the dialog's map.
// Sliders bound with DDX_Control report to OnHScroll.
class CDialog : public QDialog, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CDialog(int templateId, QWidget* parent = nullptr);

    int DoModal();
    // Binds the controls (DoDataExchange) first.
    virtual bool OnInitDialog();
    virtual void DoDataExchange();
    // Every notification of a bound slider.
    virtual void OnHScroll(int code, int position, CSliderCtrl* control);
    void DDX_Control(int id, CSliderCtrl& control);

    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // Dialog units to pixels for this dialog's font.
    QPoint MapDialogUnits(int x, int y) const;

protected:
    // A window manager that offers to minimise a dialog all the same (openbox keeps the button
    // whatever the window asks) finds it back at once.
    void changeEvent(QEvent* event) override;

private:
    void Build();
    // Dialog units wide enough that every value box holds `pixels`.
    void WidenForValue(const DialogTemplate& dialog, int pixels);

    int m_templateId;
    int m_baseX = 6;
    int m_baseY = 13;
    std::map<int, QWidget*> m_items;
};
