#include "MessageBox.h"

#include <QMessageBox>

#include "WinApp.h"

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void AfxMessageBox(const QString& text)
{
    const QString caption = AfxGetApp() ? AfxGetApp()->AppName() : QString();
    if (const MessageBoxHandler& handler = Handler())
        handler(caption, text);
    else
        QMessageBox::warning(AfxGetMainWnd(), caption, text);
}
