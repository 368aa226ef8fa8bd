#include "PictureDoc.h"

#include <QFile>

#include "ImageFile.h"

CPictureDoc::CPictureDoc() = default;

bool CPictureDoc::OnOpenDocument(const QString& path)
{
    return LoadImageFile(QFile::encodeName(path).constData(), m_image);
}
