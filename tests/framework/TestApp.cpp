/*
 * Sets up a small multiple-document program in which each test command handler appends one line to
 * a shared log, so a caller can read which target ran a command and in what order. The menus,
 * strings, keys, toolbar and dialog are built once in code and handed to the application. At
 * startup it registers one document template, creates the main frame and then carries out the
 * command line. The document holds the picture; the view takes its scroll size from it and paints
 * grey around it.
 */
#include "TestApp.h"

#include <QFile>

#include "CommandIds.h"
#include "picture/DeviceContext.h"
#include "Dialog.h"
#include "DocTemplate.h"
#include "files/FileStatus.h"
#include "formats/ImageFile.h"
#include "StandardStrings.h"

using namespace TestIds;

// The log is created on first use and returned by reference, so callers can clear it as well as
// read it. Nothing here empties it: lines from an earlier run in the same process stay until a
// caller clears them.
QStringList& CommandLog()
{
    static QStringList log;
    return log;
}

namespace {

// Log("view", 32781) appends "view 32781".
void Log(const char* target, int id)
{
    CommandLog() << QStringLiteral("%1 %2").arg(target).arg(id);
}

ResourceSet MakeResources()
{
    using namespace CommandIds;
    ResourceSet resources;
    resources.strings = StandardStrings();
    resources.strings[AppName] = "Testapp";
    resources.strings[MainFrame] = "Testapp";
    // Seven fields separated by newlines, of which the first, fourth and fifth are empty. The
    // empty ones still need their newlines, or the later fields would move to the wrong position.
    resources.strings[DocumentType] = "\nTest\nTest\n\n\nTestapp.Document\nTest Document";
    resources.strings[PromptedCommand] = "Run the prompted command\nPrompted";

    const std::vector<MenuItem> file = {Command("&New\tCtrl+N", FileNew),
                                        Command("&Open...\tCtrl+O", FileOpen),
                                        Command("&Close", FileClose),
                                        Command("&Print...\tCtrl+P", FilePrint),
                                        Command("P&rint Setup...", FilePrintSetup),
                                        Separator(),
                                        Command("Recent File", FileMru1),
                                        Separator(),
                                        Command("E&xit", AppExit)};
    // Menus are keyed by the ids used at startup: LoadFrame gets MainFrame and the document
    // template gets DocumentType.
    resources.menus[MainFrame] = {
        Popup("&File", {Command("&New\tCtrl+N", FileNew), Command("E&xit", AppExit)}),
        Popup("&View", {Command("&Toolbar", ViewToolbar), Command("&Status Bar", ViewStatusBar)})};
    resources.menus[DocumentType] = {
        Popup("&File", file),
        Popup("&Test",
              {Command("&View", ViewCommand), Command("&Document", DocumentCommand), Command("&Child", ChildCommand),
               Command("&Frame", FrameCommand), Command("&Application", AppCommand), Command("&Both", ViewAndDocument),
               Command("C&hecked", CheckedCommand), Command("D&isabled", DisabledCommand),
               Command("&Unhandled", Unhandled), Separator(), Command("Range &1", RangeFirst),
               Command("Range &2", RangeFirst + 1), Command("Range &3", RangeLast),
               Popup("&More", {Command("&Inside\tCtrl+M", SubmenuCommand)}), Command("&Prompted", PromptedCommand)}),
        Popup("&Window", {Command("&New Window", WindowNew), Command("&Cascade", WindowCascade),
                          Command("&Tile", WindowTileHorz), Command("&Arrange Icons", WindowArrange)}),
    };
    // The test keys are added to the standard ones, not put in their place. Ctrl+M must agree with
    // the text of the "Inside" menu item, which does not itself bind the key. F3 gives the
    // disabled command a way in besides the menu.
    std::vector<Accelerator> keys = MdiAccelerators();
    keys.push_back({Qt::CTRL | Qt::Key_M, SubmenuCommand});
    keys.push_back({QKeyCombination(Qt::Key_F2), ViewCommand});
    keys.push_back({QKeyCombination(Qt::Key_F3), DisabledCommand});
    resources.accelerators[MainFrame] = keys;
    resources.toolbars[MainFrame] = ToolbarTemplate{{FileNew, 0, PromptedCommand}, {}};

    DialogTemplate dialog{"Test Dialog", 200, 100, "No Such Font Family", 8, {}, {"-0.000"}};
    // The three buttons share a column from 143 to 193 in a dialog 200 wide; at 14 high and 17
    // apart (7, 24, 41) they leave gaps of 3.
    dialog.items = {
        {DialogItem::Kind::Text, -1, "A label", 7, 7, 50, 8},
        {DialogItem::Kind::DefaultButton, CDialog::IDOK, "OK", 143, 7, 50, 14},
        {DialogItem::Kind::Button, CDialog::IDCANCEL, "Cancel", 143, 24, 50, 14},
        {DialogItem::Kind::Button, DialogButton, "&Run", 143, 41, 50, 14},
        {DialogItem::Kind::Slider, DialogSlider, "", 7, 20, 100, 15},
        {DialogItem::Kind::ReadOnlyEdit, DialogEdit, "", 7, 40, 10, 14},
    };
    resources.dialogs[Dialog] = dialog;
    return resources;
}

} // namespace

const ResourceSet& TestResources()
{
    static const ResourceSet resources = MakeResources();
    return resources;
}

// When loading succeeds, the || stops there and RefuseFile is not called; otherwise its result,
// given the reason in why, becomes the return value. The encoded name is a temporary that lives
// until the whole expression ends, so its pointer stays valid during the load.
bool CTestDoc::OnOpenDocument(const QString& path)
{
    FileStatus why;
    return LoadImageFile(QFile::encodeName(path).constData(), m_picture, &why) || RefuseFile(why);
}

// The map is static because its address is returned. The base class's map is fetched with a
// qualified call: an unqualified one would be virtual and come back into this function while the
// static is still being initialised.
const MessageMap* CTestDoc::GetMessageMap() const
{
    static const MessageMap map{CDocument::GetMessageMap(),
                                {
                                    OnCommand(DocumentCommand, &CTestDoc::OnDocumentCommand),
                                    OnCommand(ViewAndDocument, &CTestDoc::OnShared),
                                }};
    return &map;
}

void CTestDoc::OnDocumentCommand()
{
    Log("document", DocumentCommand);
}

void CTestDoc::OnShared()
{
    Log("document", ViewAndDocument);
}

CTestView::CTestView(CDocument* document) : CScrollView(document) {}

const MessageMap* CTestView::GetMessageMap() const
{
    // OnUpdate needs the leading :: because the view's own member OnUpdate hides the free function
    // of that name. The range entry sends the three ids 32780 to 32782 to one handler.
    static const MessageMap map{CScrollView::GetMessageMap(),
                                {
                                    OnCommand(ViewCommand, &CTestView::OnViewCommand),
                                    OnCommand(ViewAndDocument, &CTestView::OnShared),
                                    OnCommandRange(RangeFirst, RangeLast, &CTestView::OnRange),
                                    OnCommand(SubmenuCommand, &CTestView::OnSubmenuCommand),
                                    OnCommand(PromptedCommand, &CTestView::OnPrompted),
                                    ::OnUpdate(CheckedCommand, &CTestView::OnUpdateChecked),
                                    OnCommand(DisabledCommand, &CTestView::OnDisabled),
                                    ::OnUpdate(DisabledCommand, &CTestView::OnUpdateDisabled),
                                }};
    return &map;
}

// Sender and hint are ignored: every update sets the scroll size again and repaints the whole
// viewport. Without a valid picture the size falls back to 1 x 1.
void CTestView::OnUpdate(CView*, long)
{
    const DibImage& picture = GetDocument()->Picture();
    SetScrollSizes(picture.IsValid() ? QSize(picture.Width(), picture.Height()) : QSize(1, 1));
    viewport()->update();
}

// The area covers the client or the scrolled size, whichever is larger in each direction. A 100 x
// 50 picture in a 600 x 400 client gives a 600 x 400 area, grey except for its top left 100 x 50;
// a 1500 x 1200 picture there leaves no grey. Source and destination sizes are equal, so the
// picture is not stretched.
void CTestView::OnDraw(CDC* dc)
{
    const DibImage& picture = GetDocument()->Picture();
    const QRect area = QRect(QPoint(0, 0), GetClientRect().size().expandedTo(GetTotalSize()));
    QRegion grey(area);
    if (picture.IsValid()) {
        picture.Draw(*dc, 0, 0, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
        grey -= QRect(0, 0, picture.Width(), picture.Height());
    }
    // The clip region is in device coordinates, the fill in drawing coordinates, so the region is
    // moved by the viewport origin. Without the clip, the fill, which covers the whole area, would
    // paint over the picture just drawn.
    const QRegion clip = grey.translated(dc->GetViewportOrg());
    dc->SelectClipRegion(&clip);
    dc->FillRect(area, QColor(192, 192, 192));
    dc->SelectClipRegion(nullptr);
}

void CTestView::OnViewCommand()
{
    Log("view", ViewCommand);
}

void CTestView::OnShared()
{
    Log("view", ViewAndDocument);
}

void CTestView::OnRange(int id)
{
    Log("view", id);
}

void CTestView::OnSubmenuCommand()
{
    Log("view", SubmenuCommand);
}

void CTestView::OnPrompted()
{
    Log("view", PromptedCommand);
}

void CTestView::OnUpdateChecked(CCmdUI& ui)
{
    ui.SetCheck(1);
}

// A "view 32778" line in the log means the command ran although its update handler disables it.
void CTestView::OnDisabled()
{
    Log("view", DisabledCommand);
}

void CTestView::OnUpdateDisabled(CCmdUI& ui)
{
    ui.Enable(false);
}

const MessageMap* CTestChildFrame::GetMessageMap() const
{
    static const MessageMap map{CMDIChildWnd::GetMessageMap(),
                                {OnCommand(ChildCommand, &CTestChildFrame::OnChildCommand)}};
    return &map;
}

void CTestChildFrame::OnChildCommand()
{
    Log("child", ChildCommand);
}

int CTestMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    // The count passed to SetIndicators below must match the number of entries here.
    static const int indicators[] = {CommandIds::MessagePane, CommandIds::IndicatorCaps, CommandIds::IndicatorNum,
                                     CommandIds::IndicatorScrl};
    if (!m_toolBar.Create(this, CommandIds::ViewToolbar) || !m_toolBar.LoadToolBar(MainFrame))
        return -1;
    if (!m_statusBar.Create(this, CommandIds::ViewStatusBar) || !m_statusBar.SetIndicators(indicators, 4))
        return -1;
    addToolBar(Qt::TopToolBarArea, &m_toolBar);
    return 0;
}

const MessageMap* CTestMainFrame::GetMessageMap() const
{
    static const MessageMap map{CMDIFrameWnd::GetMessageMap(),
                                {OnCommand(FrameCommand, &CTestMainFrame::OnFrameCommand)}};
    return &map;
}

void CTestMainFrame::OnFrameCommand()
{
    Log("frame", FrameCommand);
}

CTestApp::CTestApp() : CWinApp(TestResources()) {}

const MessageMap* CTestApp::GetMessageMap() const
{
    static const MessageMap map{CWinApp::GetMessageMap(), {OnCommand(AppCommand, &CTestApp::OnAppCommand)}};
    return &map;
}

void CTestApp::OnAppCommand()
{
    Log("app", AppCommand);
}

bool CTestApp::InitInstance()
{
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(3);
    // The view casts its document to CTestDoc without a check, which holds because this template
    // pairs the two.
    AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        DocumentType, Resources().String(DocumentType), [] { return std::make_unique<CTestDoc>(); },
        [] { return new CTestChildFrame; }, [](CDocument* document) { return new CTestView(document); }));
    auto frame = std::make_unique<CTestMainFrame>();
    // The pointer is taken before the move, which leaves frame empty.
    CTestMainFrame* mainFrame = frame.get();
    SetMainWnd(std::move(frame));
    if (!mainFrame->LoadFrame(MainFrame, 0x00CF0000 | CFrameWnd::FWS_ADDTOTITLE))
        return false;
    // The frame gets its size before the command line can open a document inside it, and is shown
    // only once that has succeeded.
    mainFrame->ResizeWithinScreen(QSize(900, 680));
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return false;
    mainFrame->show();
    mainFrame->UpdateCommandUI();
    return true;
}
