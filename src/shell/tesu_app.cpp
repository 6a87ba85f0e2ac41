#include "shell/tesu_app.h"

#include "platform/loop/termination_signals.h"
#include "platform/profile/profile.h"
#include "platform/resource/resource.h"
#include "platform/window/menu.h"
#include "resources/install.h"
#include "resources/resource.h"
#include "resources/rgba_image.h"
#include "shell/about_dlg.h"
#include "shell/bars/frame_status_bar.h"
#include "shell/commands/command_text.h"
#include "shell/files/file_chooser.h"
#include "shell/files/problem_box.h"
#include "shell/main_frame.h"
#include "shell/start/qt_translations.h"
#include "shell/version.h"
#include "shell/workspace/workspace_state.h"
#include "view/tesu_doc.h"
#include "view/tesu_view.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <chrono>
#include <cstdio>
#include <optional>

namespace tesu {

namespace {

const char* const kRegistryKey = "アプリケーション ウィザードで生成されたローカル アプリケーション";
const char* const kAppId = "TESU.AppID.NoVersion";

} // namespace

// The program's names come first: the profile's place depends on them.
CTESUApp::CTESUApp()
    : m_qtTexts(InstallQtTranslations()),
      m_chooser(std::make_unique<DialogFileChooser>(m_recentFiles)) {
    InstallResources();
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kAppId));
    QCoreApplication::setApplicationName(LoadString(AFX_IDS_APP_TITLE));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    m_file.SetFileChooser(m_chooser.get());
    m_file.SetRecentFileList(&m_recentFiles);
}

CTESUApp::~CTESUApp() = default;

BOOL CTESUApp::InitInstance(const QString& fileToOpen, QString* problem) {
    // A log-out or a closed terminal ends the program as a close of its window does, also
    // from inside a dialog's loop.
    m_endSignals = std::make_unique<TerminationSignals>([this] {
        if (m_frame != nullptr)
            m_frame->close();
        QCoreApplication::exit(0);
    });
    QCoreApplication::setOrganizationName(QString::fromUtf8(kRegistryKey));
    m_profile = std::make_unique<CProfile>(
        QCoreApplication::organizationName(), QCoreApplication::applicationName(),
        QStringList{QString::fromLatin1(kWorkspaceSection),
                    QString::fromLatin1(CRecentFileList::kSection)});
    m_recentFiles.ReadList(*m_profile);
    m_file.SetProfile(m_profile.get());
    // A window shows its icon small; the large one is read only where it is shown, in the
    // About box.
    QIcon windowIcon;
    for (int size : {16, 32, 48})
        windowIcon.addPixmap(QPixmap::fromImage(
            ReadRgbaImage(QStringLiteral(":/icons/window/%1.rgba").arg(size), QSize(size, size))));
    QApplication::setWindowIcon(windowIcon);

    if (!OnFileNew(problem))
        return FALSE;
    // Said in a box too: a start from the desktop has no terminal.
    QString unreadable;
    if (!fileToOpen.isEmpty() && !OpenDocumentFile(fileToOpen, &unreadable)) {
        ShowProblemBox(nullptr, unreadable);
        if (problem != nullptr)
            *problem = unreadable;
        return FALSE;
    }

    // The view is drawn by the window's first paint, straight into what the screen shows: drawn
    // before it, it would be drawn aside and copied, then drawn again once the frame's layout
    // has moved it into place.
    m_frame->show();
    return TRUE;
}

// The one document, the frame and the view inside it.
BOOL CTESUApp::OnFileNew(QString* problem) {
    // Said in a box as well as on the terminal: a program started from the desktop has none.
    const auto fail = [problem](UINT why) {
        ShowProblemBox(nullptr, LoadString(why));
        if (problem != nullptr)
            *problem = LoadString(why);
        return FALSE;
    };
    m_document = std::make_unique<CTESUDoc>();
    m_view = std::make_unique<CTESUView>();
    if (!m_view->PieceImagesLoaded())
        return fail(IDS_NO_PIECE_IMAGES);
    m_view->SetDocument(m_document.get());
    m_frame = std::make_unique<CMainFrame>(*this);
    m_frame->SetCommandTargets({m_view.get(), &m_file, m_frame.get(), this});
    m_file.SetWindow(m_frame.get());
    if (!m_frame->LoadFrame(*m_view))
        return fail(IDS_NO_GAME_WINDOW);
    m_view->SetMessageSink([frame = m_frame.get()](const std::string& text) {
        frame->StatusBar()->SetBusyMessage(QString::fromStdString(text));
    });
    m_view->SetComputerOpponent(m_computerPlayer, m_computerLevel);
    return TRUE;
}

int CTESUApp::Run() {
    return ExitInstance(QApplication::exec());
}

// Every normal end comes here: Game End, the window's close, the signals of a log-out. The
// window goes first, so that a busy lock never shows as a frozen window; then the workspace
// and the recent files are written together, under one deadline for everything.
int CTESUApp::ExitInstance(int exitCode) {
    if (m_profile == nullptr)
        return exitCode;
    std::optional<WorkspaceState> workspace;
    if (m_frame != nullptr) {
        if (m_frame->isVisible())
            m_frame->close();
        workspace = m_frame->LastWorkspaceState();
    }
    const auto start = std::chrono::steady_clock::now();
    const BOOL written = m_profile->EndSession(kEndLockWait, [&] {
        if (workspace)
            StoreWorkspaceState(*m_profile, *workspace);
        m_recentFiles.WriteList(*m_profile);
    });
    if (!written && m_profile->SavesToFile()) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::fprintf(stderr,
                     "tesu: the settings file \"%s\" could not be locked within %lld ms; the "
                     "settings changed in this session are lost\n",
                     qUtf8Printable(m_profile->FileName()), static_cast<long long>(waited.count()));
    }
    return exitCode;
}

void CTESUApp::MenuOpening(const QString& items) {
    if (m_view != nullptr)
        m_view->AnnounceMenuOpened(items.toStdString());
}

void CTESUApp::PreLoadState() {
    GetContextMenuManager()->AddMenu(LoadStringResource(IDS_EDIT_MENU), IDR_POPUP_EDIT);
}

BOOL CTESUApp::OnCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandRow<CTESUApp> kRows[] = {
        {ID_APP_ABOUT, &CTESUApp::OnShowAbout},
        {ID_FILE_OPEN, &CTESUApp::OnFileOpen},
    };
    return OfferCommand(*this, kRows, id, ui);
}

void CTESUApp::OnShowAbout() {
    CAboutDlg about(m_frame.get());
    about.DoModal();
}

void CTESUApp::OnFileOpen() {
    const QString path = m_chooser->ChooseFileToOpen(m_frame.get());
    if (path.isEmpty())
        return;
    QString problem;
    if (!OpenDocumentFile(path, &problem))
        ShowProblemBox(m_frame.get(), problem);
}

bool CTESUApp::OpenDocumentFile(const QString& path, QString* problem) {
    if (!m_file.OnOpenDocument(path, problem))
        return false;
    m_recentFiles.Add(path);
    StoreRecentFiles();
    m_view->InvalidateRect(nullptr, TRUE);
    return true;
}

// Stored when it changes, so that a lost display or a killed process loses none of it.
void CTESUApp::StoreRecentFiles() {
    if (m_profile != nullptr)
        m_recentFiles.WriteList(*m_profile);
}

void CTESUApp::SetFileChooser(std::unique_ptr<FileChooser> chooser) {
    m_chooser = std::move(chooser);
    m_file.SetFileChooser(m_chooser.get());
}

} // namespace tesu
