#pragma once

#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWebEngineProfile;

namespace corvinel::help {
class CompiledHelp;
}

namespace corvinel::help::ui {

// The scheme a help window's pane reads the help's files through:
// "chm://help/sub/page.htm#anchor". Relative links and pictures of a page
// resolve against it as they do inside the file.
inline constexpr char kHelpScheme[] = "chm";
// The schemes pages write links into compiled helps with
// ("ms-its:help.chm::/page.htm", "mk:@MSITStore:help.chm::/page.htm").
inline constexpr std::array<const char*, 3> kHelpLinkSchemes{"ms-its", "mk", "its"};

// Makes the schemes known to the browser engine. It must be called before
// the engine starts (before the first page or profile is made); main calls
// it before the application object. Calling it again does nothing.
void registerHelpScheme();

// The address of a file of the help (a path from its top, UTF-8).
QUrl helpFileUrl(std::string_view path, std::string_view anchor = {});
// The path from the help's top an address names, percent-decoding undone;
// none for an address of another scheme.
std::optional<std::string> helpFilePath(const QUrl& url);

// Serves one help's files to the pane of its window, read from the file as
// they are asked for; nothing is extracted to disk. A file the help lacks,
// or one it cannot give whole, answers with a page that says so. A link
// scheme's address serves the file when it names this help.
class HelpSchemeHandler final : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

  public:
    HelpSchemeHandler(std::shared_ptr<const CompiledHelp> help, QObject* parent);
    void requestStarted(QWebEngineUrlRequestJob* job) override;
    // Serves every scheme above to a profile's pages.
    void installIn(QWebEngineProfile& profile);

  private:
    std::string pathOf(const QUrl& url) const;

    std::shared_ptr<const CompiledHelp> m_help;
};

}  // namespace corvinel::help::ui
