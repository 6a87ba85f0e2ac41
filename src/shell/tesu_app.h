#pragma once

// The application: starts the program with its profile, its one document, main frame and
// view, holds About and Open, and ends the program.
//
//     CTESUApp app;                  // names the program, before any setting is read
//     if (!app.InitInstance(file))   // the window appears; a file is opened as Open does
//         return 1;
//     return app.Run();              // until Game End or the window closes

#include "platform/profile/private_qt_settings.h"
#include "platform/profile/recent_files.h"
#include "platform/window/cmdtarget.h"
#include "shell/files/document_file.h"
#include "shell/frame_owner.h"

#include <QString>
#include <QTranslator>
#include <memory>

namespace tesu {

class CMainFrame;
class CProfile;
class CTESUDoc;
class CTESUView;
class FileChooser;
class TerminationSignals;

class CTESUApp : public CCmdTarget, public FrameOwner {
public:
    CTESUApp();
    ~CTESUApp() override;
    CTESUApp(const CTESUApp&) = delete;
    CTESUApp& operator=(const CTESUApp&) = delete;

    // Starts the program and shows the window, then opens fileToOpen if one is named. FALSE
    // when it cannot start; problem then says why.
    BOOL InitInstance(const QString& fileToOpen = {}, QString* problem = nullptr);
    // Runs the message loop until the program ends, then ExitInstance; returns the exit code.
    int Run();
    // The end of the program, after the message loop ended with exitCode; returns the
    // process's exit code.
    int ExitInstance(int exitCode);
    // Registers the context menu; called as the frame is about to restore the workspace.
    void PreLoadState() override;
    void MenuOpening(const QString& items) override;

    // About and Open.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    void OnShowAbout();
    void OnFileOpen();
    // Opens path as Open does: the game goes on unchanged and the view repaints; the file
    // joins the recent-file list. False, with the reason in problem, when it cannot be read.
    bool OpenDocumentFile(const QString& path, QString* problem);

    // The computer plays that player (1 or 2, 0 for none) at that level, from the start and
    // in every new game; called before InitInstance.
    void SetComputerOpponent(int player, int level) {
        m_computerPlayer = player;
        m_computerLevel = level;
    }

    // Puts chooser in place of the file dialogs.
    void SetFileChooser(std::unique_ptr<FileChooser> chooser);

    CProfile& Profile() const override { return *m_profile; }
    UINT AppLook() const override { return m_appLook; }
    void SetAppLook(UINT look) override { m_appLook = look; }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    CTESUDoc* GetDocument() const { return m_document.get(); }
    CTESUView* GetView() const { return m_view.get(); }
    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    const DocumentFile& File() const { return m_file; }

    // The current visual style, 205 to 219 or a value kept from the profile.
    UINT m_appLook = 0;

private:
    BOOL OnFileNew(QString* problem);
    void StoreRecentFiles();

    std::unique_ptr<QTranslator> m_qtTexts;
    PrivateQtSettings m_qtSettings;
    std::unique_ptr<CProfile> m_profile;
    CRecentFileList m_recentFiles;
    std::unique_ptr<FileChooser> m_chooser;
    DocumentFile m_file;
    std::unique_ptr<CTESUDoc> m_document;
    std::unique_ptr<CTESUView> m_view;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<TerminationSignals> m_endSignals;
    int m_computerPlayer = 0;
    int m_computerLevel = 8;
};

} // namespace tesu
