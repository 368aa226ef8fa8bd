/*
 * Holds the state of the picture, a colour and three switches, and turns menu commands into
 * changes of it. A toggle or a menu colour writes its field and then calls UpdateAllViews, and the
 * view reads the state afresh through Settings() when it draws. The update handlers set the check
 * marks from the same fields. Opening a file only tests its name and leaves these fields alone.
 */
#include "VorlampDoc.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "FileName.h"
#include "files/FileStatus.h"
#include "SetColourDialog.h"
#include "View.h"
#include "VorlampIds.h"

using namespace VorlampIds;

namespace {

// The eight colours of the Colours menu.
struct MenuColour {
    int id;
    ColourTriple rgb;
};

const MenuColour MenuColours[] = {
    {Red, {1, 0, 0}},     {Green, {0, 1, 0}},  {Blue, {0, 0, 1}},  {Cyan, {0, 1, 1}},
    {Magenta, {1, 0, 1}}, {Yellow, {1, 1, 0}}, {White, {1, 1, 1}}, {Black, {0, 0, 0}},
};

// Why a name given to Open cannot be taken; Ok when it can. stat, not open: a FIFO or a device
// must not block the program.
FileStatus TakeableFile(const QString& path)
{
    struct stat status {};
    const QByteArray name = FileNameBytes(path);
    if (::stat(name.constData(), &status) != 0)
        return FileStatus::FromError(errno);
    // Folders, FIFOs and devices stop here. stat follows links, so a link to a regular file
    // passes.
    if (!S_ISREG(status.st_mode))
        return {FileFault::NotRegularFile, 0};
    if (::access(name.constData(), R_OK) != 0)
        return {FileFault::PermissionDenied, 0};
    return {};
}

} // namespace

CVorlampDoc::CVorlampDoc() = default;

const MessageMap* CVorlampDoc::GetMessageMap() const
{
    // Built on the first call and then shared by all documents. The entries name member functions,
    // not an object, so the map does not depend on the document that built it.
    static const MessageMap map = [this] {
        MessageMap built{CDocument::GetMessageMap(),
                         {
                             OnCommand(SetColours, &CVorlampDoc::OnSetColours),
                             OnCommand(ShowDetails, &CVorlampDoc::OnShowDetails),
                             OnUpdate(ShowDetails, &CVorlampDoc::OnUpdateShowDetails),
                             OnCommand(ClipVoltage, &CVorlampDoc::OnClipVoltage),
                             OnUpdate(ClipVoltage, &CVorlampDoc::OnUpdateClipVoltage),
                             OnCommand(Vectorscope, &CVorlampDoc::OnVectorscope),
                             OnUpdate(Vectorscope, &CVorlampDoc::OnUpdateVectorscope),
                         }};
        // Each colour gets a range of one id, because OnColour needs the id it was called with. A
        // single range from Red to Black would also take in ClipVoltage, 32779.
        for (const MenuColour& colour : MenuColours)
            built.entries.push_back(OnCommandRange(colour.id, colour.id, &CVorlampDoc::OnColour));
        return built;
    }();
    return &map;
}

bool CVorlampDoc::OnOpenDocument(const QString& path)
{
    const FileStatus why = TakeableFile(path);
    // RefuseFile runs only when there is a reason to refuse, and its result is then the answer.
    return why.Ok() || RefuseFile(why);
}

void CVorlampDoc::OnSetColours()
{
    // Without a view there is nothing to repaint or to be the dialog's parent, and front() of an
    // empty list is undefined.
    if (Views().empty())
        return;
    CView* view = Views().front();
    // The dialog writes every change into the colour and repaints the view itself.
    CSetColourDialog dialog(&m_colour, view, view->window());
    dialog.DoModal();
}

void CVorlampDoc::OnShowDetails()
{
    m_bShowDetails = !m_bShowDetails;
    UpdateAllViews(nullptr, 0);
}

void CVorlampDoc::OnUpdateShowDetails(CCmdUI& ui)
{
    ui.SetCheck(m_bShowDetails ? 1 : 0);
}

void CVorlampDoc::OnClipVoltage()
{
    m_bClipVoltage = !m_bClipVoltage;
    UpdateAllViews(nullptr, 0);
}

void CVorlampDoc::OnUpdateClipVoltage(CCmdUI& ui)
{
    ui.SetCheck(m_bClipVoltage ? 1 : 0);
}

void CVorlampDoc::OnVectorscope()
{
    m_bShowVectorscope = !m_bShowVectorscope;
    UpdateAllViews(nullptr, 0);
}

void CVorlampDoc::OnUpdateVectorscope(CCmdUI& ui)
{
    ui.SetCheck(m_bShowVectorscope ? 1 : 0);
}

void CVorlampDoc::OnColour(int id)
{
    // An id that is not in the table leaves the colour as it was, though the views are still
    // updated.
    for (const MenuColour& colour : MenuColours) {
        if (colour.id == id)
            m_colour = colour.rgb;
    }
    UpdateAllViews(nullptr, 0);
}
