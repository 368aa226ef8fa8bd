#include "StatusBar.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>
#include <QStringList>
#include <QTimer>

#include "CommandIds.h"
#include "FrameWnd.h"
#include "KeyLockState.h"
#include "Resources.h"
#include "StatusPanes.h"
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
    m_panes = new StatusPanes(this);
    for (int i = 0; i < count; ++i) {
        if (ids[i] == CommandIds::MessagePane) {
            m_messagePane = m_panes->AddMessagePane(resources.String(CommandIds::IdleMessage));
            continue;
        }
        // A lock key's pane shows its string while the key is on; another pane's string is a
        // sample of its longest text. Either sets the pane's width. A second line, a sample of
        // the shortest text worth showing, makes the pane narrow rather than give way.
        const QString text = resources.String(ids[i]);
        const QStringList samples = text.split(QLatin1Char('\n'));
        QLabel* pane =
            samples.size() > 1 ? m_panes->AddElasticPane(samples[0], samples[1]) : m_panes->AddFixedPane(text);
        pane->setObjectName(text);
        m_indicators[ids[i]] = pane;
    }
    // The bar takes its height from an item as it is added, and measures again only when it is
    // next laid out, after the frame shows: added empty, it would grow then, under the windows
    // that the frame fitted to its area before.
    addWidget(m_panes, 1);
    UpdateIndicators();
    return true;
}

namespace {

bool MenuIsOpen()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

// A window of the frame's own (a document window's system menu, the print preview) sends its
// prompts to itself: they stop there, so the frame never hears them.
bool OwnedWindowOf(const QObject* watched, const QWidget* frame)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget == frame)
        return false;
    for (const QWidget* owner = widget->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == frame)
            return true;
    }
    return false;
}

QString IdleText()
{
    return AfxGetApp()->Resources().String(CommandIds::IdleMessage);
}

} // namespace

QString CStatusBar::MessageText() const
{
    return m_messagePane ? m_messagePane->text() : QString();
}

void CStatusBar::ShowPrompt(const QString& prompt)
{
    if (!m_messagePane || (prompt.isEmpty() && m_holdsMessage))
        return;
    m_holdsMessage = false;
    m_messagePane->setText(prompt.isEmpty() && !MenuIsOpen() ? IdleText() : prompt);
}

void CStatusBar::ShowMessage(const QString& text)
{
    if (!m_messagePane)
        return;
    m_messagePane->setText(text);
    m_holdsMessage = true;
}

void CStatusBar::ShowIdleAfterMenus()
{
    // A menu that closes may leave another open (a submenu's parent): only the last brings
    // the pane back to rest.
    QTimer::singleShot(0, this, [this] {
        if (!MenuIsOpen())
            ShowPrompt(QString());
    });
}

void CStatusBar::UpdateIndicators()
{
    const KeyLockState state = KeyLockState::Current();
    const std::map<int, bool> on = {{CommandIds::IndicatorCaps, state.caps},
                                    {CommandIds::IndicatorNum, state.num},
                                    {CommandIds::IndicatorScrl, state.scroll}};
    for (const auto& [id, pane] : m_indicators) {
        // Panes of other ids hold what the program puts in them.
        if (const auto found = on.find(id); found != on.end())
            pane->setText(found->second ? pane->objectName() : QString());
    }
}

void CStatusBar::SetPaneText(int id, const QString& text)
{
    if (const auto found = m_indicators.find(id); found != m_indicators.end())
        found->second->setText(text);
}

std::vector<int> CStatusBar::InformationPanes() const
{
    std::vector<int> ids;
    for (const auto& [id, pane] : m_indicators) {
        if (std::find(std::begin(CommandIds::LockKeyIndicators), std::end(CommandIds::LockKeyIndicators), id) ==
            std::end(CommandIds::LockKeyIndicators))
            ids.push_back(id);
    }
    return ids;
}

QString CStatusBar::GetPaneText(int id) const
{
    const auto found = m_indicators.find(id);
    return found == m_indicators.end() ? QString() : found->second->text();
}

bool CStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The prompts reach the frame from its menus and toolbar, and its own windows: this
        // pane shows them, instead of the status bar's own message over it.
        if (watched == parentWidget() || OwnedWindowOf(watched, parentWidget())) {
            ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
        break;
    case QEvent::Hide:
        if (qobject_cast<QMenu*>(watched))
            ShowIdleAfterMenus();
        break;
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
