/*
 * Reads the picture file into the document's image; only a failed read reaches RefuseFile, whose
 * answer then becomes the result.
 */
#include "PictureDoc.h"

#include "FileName.h"
#include "files/FileStatus.h"
#include "formats/PictureFile.h"

CPictureDoc::CPictureDoc() = default;

bool CPictureDoc::OnOpenDocument(const QString& path)
{
    FileStatus status;
    return OpenPictureFile(FileNameBytes(path).constData(), m_image, &status) || RefuseFile(status);
}
