/*
 * Decides what the run command and the help commands do, returning plain values rather than
 * acting. runEnabled and runAction go by the project's help type and the files a build leaves. The
 * help commands build a HelpCall naming the program's own help file, with a page after "::/" where
 * one is wanted. sendTo then hands such a call to the help entry.
 */
#include "compile/run_rules.h"

#include <array>
#include <utility>

#include "compile/command_lines.h"
#include "compile/file_checks.h"
#include "compile/messages.h"
#include "compile/translator_command.h"
#include "core/help_pages.h"
#include "core/project_settings.h"
#include "help/help_entry.h"
#include "outputs/output_file_names.h"
#include "text/sjis.h"

namespace corvinel::compile {

namespace {

using core::kOwnHelpFile;

// The page of the program's own help for each control that has one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kContextPages{{
    {"ContentTree", core::kContentTreeHelp},
    {"EditBrowser", core::kEditPaneHelp},
    {"OutLogList", core::kOutputPaneHelp},
    {"PreViewBrowser", core::kPreviewPaneHelp},
    {"Editor", core::kSourcePaneHelp},
    {"ActiveEditFileEditor", core::kEditPathHelp},
}};

// A place of the own help as the entry takes it: "Corvinel.chm::/" + target.
std::string ownHelpPage(std::string_view target) {
    return std::string(kOwnHelpFile) + "::/" + std::string(target);
}

std::filesystem::path projectFile(const RunContext& context, std::string_view suffix) {
    return context.projectFolder / (context.projectStem + std::string(suffix));
}

bool ownHelpFileExists(const OwnHelp& help) {
    return isExistingFile(help.programFolder / kOwnHelpFile);
}

HelpCall ownHelpCall(const OwnHelp& help, std::string_view page, std::int32_t command,
                     std::uint32_t data = 0) {
    // The folder and page are joined as text, so a "::/page" part stays in the string as it is.
    return {withTrailingSlash(help.programFolder) + std::string(page), command, data};
}

}  // namespace

bool runEnabled(const RunContext& context) {
    if (!context.projectOpen) {
        return false;
    }
    switch (context.helpType) {
        case core::kHtmlHelp1:
            return isExistingFile(projectFile(context, outputs::kCompiledHelpSuffix));
        case core::kJavaHelp:
            return isExistingFile(projectFile(context, outputs::kHelpSetSuffix));
        case core::kHtmlHelp2:
            // For Help 2 only the viewer is checked, not a build result.
            return isExistingFile(context.dexplorePath);
        case core::kWebHelp:
            return isExistingFile(webHelpIndex(context.projectFolder));
        default:
            return false;
    }
}

RunAction runAction(const RunContext& context) {
    if (!context.projectOpen) {
        return {};
    }
    switch (context.helpType) {
        case core::kHtmlHelp1: {
            std::filesystem::path help = projectFile(context, outputs::kCompiledHelpSuffix);
            // runAction does not itself check that the .chm exists; only the choice of opener
            // depends on desktopOpensCompiledHelp.
            if (context.desktopOpensCompiledHelp) {
                return OpenDocument{std::move(help)};
            }
            return ShowCompiledHelp{std::move(help)};
        }
        case core::kHtmlHelp2: {
            if (!isExistingFile(context.dexplorePath)) {
                return BeepAndMessage{text::sjisLiteral(message::kHelp2ViewerNotSet)};
            }
            const std::string title = text::sjisToUtf8(context.title);
            return StartProgram{
                {context.dexplorePath.string(), "/helpcol", "ms-help://" + title + "/" + title}};
        }
        case core::kWebHelp:
            return OpenDocument{webHelpIndex(context.projectFolder)};
        default:
            return {};
    }
}

// A known control opens its page only when the help file is present. An unknown control falls
// through to a topic call on the file, which does not check that the file is there.
std::optional<HelpCall> contextHelpCall(const OwnHelp& help, std::string_view activeControl) {
    if (!help.entryPresent) {
        return std::nullopt;
    }
    for (const auto& [control, page] : kContextPages) {
        if (control == activeControl) {
            if (!ownHelpFileExists(help)) {
                return std::nullopt;
            }
            return ownHelpCall(help, ownHelpPage(page), kHelpDisplayContents);
        }
    }
    return ownHelpCall(help, kOwnHelpFile, kHelpDisplayTopic);
}

std::optional<HelpCall> tutorialCall(const OwnHelp& help) {
    if (!help.entryPresent) {
        return std::nullopt;
    }
    // The tutorial is reached by its context number rather than a page, and the file's presence is
    // not checked here.
    return ownHelpCall(help, kOwnHelpFile, kHelpContext, core::kTutorialContextNumber);
}

std::optional<HelpCall> dialogHelpCall(const OwnHelp& help, std::string_view page) {
    if (!help.entryPresent || !ownHelpFileExists(help)) {
        return std::nullopt;
    }
    // No page: the help file at its start page.
    return ownHelpCall(help, page.empty() ? std::string(kOwnHelpFile) : ownHelpPage(page),
                       kHelpDisplayContents);
}

void sendTo(help::HelpEntry& entry, const HelpCall& call) {
    help::callEntry(entry, call.helpFile, call.command, call.data);
}

}  // namespace corvinel::compile
