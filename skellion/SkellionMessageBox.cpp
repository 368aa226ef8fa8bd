/*
 * Runs a modal Qt box, returning once the user closes it.
 */
#include "SkellionMessageBox.h"

#include <QMessageBox>

#include "Skellion.h"

void ShowSkellionMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(Title), text, QMessageBox::Ok);
    box.exec();
}
