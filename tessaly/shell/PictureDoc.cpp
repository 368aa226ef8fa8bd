/*
 * Loads a document's picture straight into m_image and returns the reader's result.
 */
#include "PictureDoc.h"

#include "FileName.h"
#include "ImageFile.h"

CPictureDoc::CPictureDoc() = default;

bool CPictureDoc::OnOpenDocument(const QString& path)
{
    return LoadImageFile(FileNameBytes(path).constData(), m_image);
}
