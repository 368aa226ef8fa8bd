#include "StatusBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "CommandIds.h"
#include "FrameWnd.h"
#include "KeyLockState.h"
#include "Resources.h"
#include "WinApp.h"

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool CStatusBar::Create(CFrameWnd* parent, int id)
{
    setParent(parent);
    parent->setStatusBar(this);
    parent->RegisterBar(id, this);
    // Lock keys change with key presses anywhere in the program, and outside it.
    qApp->installEventFilter(this);
    return true;
}

bool CStatusBar::SetIndicators(const int* ids, int count)
{
    const ResourceSet& resources = AfxGetApp()->Resources();
    for (int i = 0; i < count; ++i) {
        if (ids[i] == CommandIds::MessagePane) {
            m_messagePane = new QLabel(resources.String(CommandIds::IdleMessage), this);
            addWidget(m_messagePane, 1);
            continue;
        }
        auto* pane = new QLabel(this);
        const QString text = resources.String(ids[i]);
        pane->setObjectName(text);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addPermanentWidget(pane);
        m_indicators[ids[i]] = pane;
    }
    UpdateIndicators();
    return true;
}

void CStatusBar::UpdateIndicators()
{
    const KeyLockState state = KeyLockState::Current();
    const std::map<int, bool> on = {{CommandIds::IndicatorCaps, state.caps},
                                    {CommandIds::IndicatorNum, state.num},
                                    {CommandIds::IndicatorScrl, state.scroll}};
    for (const auto& [id, pane] : m_indicators) {
        const auto found = on.find(id);
        pane->setText(found != on.end() && found->second ? pane->objectName() : QString());
    }
}

bool CStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
    case QEvent::WindowActivate:
        UpdateIndicators();
        break;
    default:
        break;
    }
    return QStatusBar::eventFilter(watched, event);
}
