#pragma once

#include <QString>

// The state that an update handler sets for one command: enabled and checked. The framework
// applies it to every menu item, toolbar button and accelerator of the command, and the text
// to the status-bar pane of that id.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}

    void Enable(bool on = true)
    {
        m_bEnabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int check = 1)
    {
        m_nCheck = check;
        m_bCheckChanged = true;
    }

    void SetText(const QString& text)
    {
        m_strText = text;
        m_bTextChanged = true;
    }

    int m_nID;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    QString m_strText;
    bool m_bTextChanged = false;
};
