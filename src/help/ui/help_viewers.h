#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "help/help_entry.h"

class QWidget;

namespace corvinel::core::ui {
class UserPrompts;
}

namespace corvinel::help::ui {

class HelpViewerWindow;

// The help entry as this program provides it: one viewer window for each
// compiled help it is asked to show, text pop-ups beside them. A help that
// cannot be opened (missing, no compiled help, damaged) is reported through
// the prompts, naming the file; nothing else is shown for it.
//
// While one of these lives, it is the entry the program found at start-up
// (foundHelpEntry); it closes every window it opened when it goes.
class HelpViewers final : public QObject, public HelpEntry {
    Q_OBJECT

  public:
    explicit HelpViewers(core::ui::UserPrompts& prompts, QObject* parent = nullptr);
    ~HelpViewers() override;

    void displayTopic(std::string_view fileSpec) override;
    void displayContents(std::string_view fileSpec) override;
    void displayIndex(std::string_view fileSpec, std::string_view keyword) override;
    void displaySearch(std::string_view fileSpec, std::string_view query) override;
    void displayTextPopup(std::string_view fileSpec, std::int32_t stringId,
                          ScreenPoint at) override;
    void displayContext(std::string_view fileSpec, std::uint32_t contextNumber) override;
    void closeAll() override;

    // The windows open now, and the one showing a help file.
    std::vector<HelpViewerWindow*> windows() const;
    HelpViewerWindow* windowOf(const std::filesystem::path& file) const;
    // The text pop-up shown now, if any.
    QWidget* popup() const { return m_popup; }

  private:
    // The help's window, opened and brought to the front; none when the
    // help cannot be opened (reported).
    HelpViewerWindow* window(const std::filesystem::path& file);
    // The window with the page of the help address, or its home page.
    HelpViewerWindow* showAddress(std::string_view fileSpec);

    core::ui::UserPrompts& m_prompts;
    std::map<std::filesystem::path, QPointer<HelpViewerWindow>> m_windows;
    QPointer<QWidget> m_popup;
};

// The help entry the running program found, none while no HelpViewers lives.
HelpEntry* foundHelpEntry();

// The desktop entry that offers the viewer for .chm files.
inline constexpr char kViewerDesktopEntry[] = "corvinel-help-viewer.desktop";

// Whether the desktop opens compiled help (.chm) with a viewer of its own:
// one that xdg-mime names as the default, other than this program's.
bool desktopOpensCompiledHelp();

// The viewer alone ("corvinel --help-viewer FILE.chm [::/page.htm]"): shows
// the help at the page and runs until its windows close. Returns the exit
// status: 2 without a file, 1 when the help cannot be shown (reported).
int runHelpViewer(std::string_view fileSpec);

}  // namespace corvinel::help::ui
