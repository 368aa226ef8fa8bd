#include "PictureDoc.h"

#include "FileName.h"
#include "files/FileStatus.h"
#include "MdiShellApp.h"
#include "formats/PictureFile.h"

CPictureDoc::CPictureDoc() = default;

bool CPictureDoc::OnOpenDocument(const QString& path)
{
    FileStatus status;
    if (OpenPictureFile(FileNameBytes(path).constData(), m_image, &status))
        return true;
    CMdiShellApp::NoteOpenFailure(status);
    return false;
}
