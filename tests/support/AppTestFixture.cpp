#include "AppTestFixture.h"

#include <QCoreApplication>

#include "PatternPicture.h"

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void FitClient(CView& view, QSize client)
{
    // The bars show or hide for a change of the scroll sizes once the events posted for it arrive.
    QCoreApplication::processEvents();
    for (int i = 0; i < 3 && view.GetClientRect().size() != client; ++i) {
        view.resize(view.size() + InWidgetUnits(view, client - view.GetClientRect().size()));
        QCoreApplication::processEvents();
    }
}

QString WritePatternFile(const QTemporaryDir& folder, const QString& name, QSize size, int depth)
{
    const QString path = folder.filePath(name);
    return WritePatternPicture(path, size.width(), size.height(), depth) ? path : QString();
}
