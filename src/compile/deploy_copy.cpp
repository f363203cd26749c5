/*
 * Works out, from a project's settings, where a build copies its compiled help, and makes that
 * copy. The constructor resolves the deploy folder against the project folder and builds the
 * target file name. It also keeps a deployname that is not one plain name, so that run() can
 * refuse it. run() acts only when that folder exists.
 */
#include "compile/deploy_copy.h"

#include "compile/file_checks.h"
#include "compile/messages.h"
#include "core/project_settings.h"
#include "outputs/output_file_names.h"
#include "text/folder_copy.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::compile {

namespace fs = std::filesystem;

namespace {

// Taken from the project folder, not from wherever the program was started.
fs::path deployFolderOf(const fs::path& projectFolder, std::string_view sjisDeploy) {
    const fs::path folder = text::sjisToUtf8(sjisDeploy);
    // An empty deploy setting stays empty, and run() reads that as no deploy at all.
    return folder.empty() || folder.is_absolute() ? folder : projectFolder / folder;
}

}  // namespace

DeployCopy::DeployCopy(const fs::path& projectFolder, const core::ProjectSettings& settings,
                       std::string_view stem)
    : m_folder(deployFolderOf(projectFolder, settings.deploy)),
      m_fileName((settings.deployname.empty() ? std::string(stem)
                                              : text::sjisToUtf8(settings.deployname)) +
                 outputs::kCompiledHelpSuffix) {
    if (!settings.deployname.empty() && !text::isPlainStoredName(settings.deployname)) {
        m_refusedName = settings.deployname;
    }
}

void DeployCopy::run(const fs::path& compiled, OutputSink& output) const {
    // The folder check comes before the name check, so a refused name is reported only when a
    // deploy folder exists.
    if (m_folder.empty() || !isExistingFolder(m_folder)) {
        return;
    }
    if (m_refusedName) {
        output.addLine(deployNameRefusedLine(*m_refusedName));
        return;
    }
    static_cast<void>(text::copyFileReplacing(compiled, m_folder / m_fileName));
}

}  // namespace corvinel::compile
