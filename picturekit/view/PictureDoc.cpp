/*
 * Reads a picture file into the document, hands a failed read's status to RefuseFile(), and names
 * the source colour space only if colours were converted.
 */
#include "PictureDoc.h"

#include "FileName.h"
#include "files/FileStatus.h"
#include "formats/PictureFile.h"

CPictureDoc::CPictureDoc() = default;

bool CPictureDoc::OnOpenDocument(const QString& path)
{
    FileStatus status;
    // Cleared first so that no conversion from an earlier open is carried over.
    m_conversion = {};
    return OpenPictureFile(FileNameBytes(path).constData(), m_image, &status, &m_conversion) || RefuseFile(status);
}

QString CPictureDoc::ConvertedFrom() const
{
    return m_conversion.converted ? QString::fromStdString(m_conversion.from) : QString();
}
