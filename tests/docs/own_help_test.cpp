// Corvinel's own help: the places the program opens, and the project itself.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "checker/project_check.h"
#include "core/help_pages.h"
#include "core/project.h"
#include "importer/help_source.h"
#include "markup/links.h"
#include "support/temp_folder.h"
#include "text/files.h"
#include "text/sjis.h"

namespace corvinel {
namespace {

namespace fs = std::filesystem;

const fs::path kProject = OWN_HELP_PROJECT;
const fs::path kProjectFile = kProject / "Corvinel.cprj";
// Empty where chmcmd is missing and the build makes no .chm.
const fs::path kCompiledHelp = OWN_HELP_CHM;

// The pages of the help, whichever form is at hand.
class HelpPages {
  public:
    virtual ~HelpPages() = default;
    // The markup of a page by its name, none when the help lacks it.
    virtual std::optional<std::string> page(std::string_view name) const = 0;
    // The page the help opens without a page named.
    virtual std::string startPage() const = 0;
    // The page a context number leads to, empty when none.
    virtual std::string pageOfNumber(std::uint32_t number) const = 0;
};

// The compiled help in the program folder, read through chmlib as the help
// entry reads it.
class CompiledPages final : public HelpPages {
  public:
    explicit CompiledPages(const fs::path& file)
        : m_help(importer::openHelpSource(file)), m_index(*m_help.files) {}

    std::optional<std::string> page(std::string_view name) const override {
        const auto found = m_index.find(name);
        return found ? std::optional(m_help.files->read(*found)) : std::nullopt;
    }
    std::string startPage() const override { return m_help.defaultTopic; }
    std::string pageOfNumber(std::uint32_t number) const override {
        for (const importer::NumberedPage& numbered : m_help.numberedPages) {
            if (numbered.number == std::to_string(number)) {
                return numbered.page;
            }
        }
        return {};
    }

  private:
    importer::SourceHelp m_help;
    importer::FileIndex m_index;
};

// The topics of the project, for a build without the compiler: a node's page
// is its topic file's name with ".htm".
class ProjectPages final : public HelpPages {
  public:
    ProjectPages() { m_project.open(kProjectFile, core::Project::Leftovers::Keep); }

    std::optional<std::string> page(std::string_view name) const override {
        const core::TreeNode* node = find([name](const core::TTopicItem& item) {
            return pageName(item.FileName.bytes()) == name;
        });
        return node ? std::optional(node->item().Body.bytes()) : std::nullopt;
    }
    std::string startPage() const override {
        return pageName(m_project.settings().defaultpage.bytes());
    }
    std::string pageOfNumber(std::uint32_t number) const override {
        const core::TreeNode* node = find([number](const core::TTopicItem& item) {
            return item.ContextNumber.bytes() == std::to_string(number);
        });
        return node ? pageName(node->item().FileName.bytes()) : std::string();
    }

  private:
    static std::string pageName(std::string_view topicFile) {
        return std::string(topicFile.substr(0, topicFile.rfind('.'))) + ".htm";
    }
    const core::TreeNode* find(const std::function<bool(const core::TTopicItem&)>& wanted) const {
        const core::TreeNode* found = nullptr;
        m_project.tree().forEach([&](const core::TreeNode& node) {
            if (found == nullptr && wanted(node.item())) {
                found = &node;
            }
        });
        return found;
    }

    core::Project m_project;
};

std::unique_ptr<HelpPages> helpPages() {
    if (kCompiledHelp.empty()) {
        return std::make_unique<ProjectPages>();
    }
    return std::make_unique<CompiledPages>(kCompiledHelp);
}

TEST(OwnHelp, EveryPlaceTheProgramOpensIsAPageOfTheHelpWithItsAnchor) {
    const auto pages = helpPages();
    for (const core::HelpTarget& target : core::kHelpTargets) {
        SCOPED_TRACE(std::string(target.opener) + ": " + std::string(target.target));
        const std::size_t hash = target.target.find('#');
        const auto page = pages->page(target.target.substr(0, hash));
        if (!page) {
            ADD_FAILURE() << "no such page";
            continue;
        }
        if (hash != std::string_view::npos) {
            const auto anchors = markup::findAnchors(*page);
            EXPECT_TRUE(std::find(anchors.begin(), anchors.end(), target.target.substr(hash + 1)) !=
                        anchors.end())
                << "the page has no such anchor";
        }
    }
}

TEST(OwnHelp, TheStartPageAndTheTutorialNumberLeadToPages) {
    const auto pages = helpPages();
    const std::string start = pages->startPage();
    EXPECT_FALSE(start.empty());
    EXPECT_TRUE(pages->page(start)) << start;
    const std::string tutorial = pages->pageOfNumber(core::kTutorialContextNumber);
    ASSERT_FALSE(tutorial.empty()) << "no page has the tutorial's context number";
    EXPECT_TRUE(pages->page(tutorial)) << tutorial;
}

// A copy of the help project, opened as the window opens it.
class OwnHelpProject : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(kProject, m_folder.path(), fs::copy_options::recursive);
        m_project.open(m_folder / "Corvinel.cprj");
    }

    testing::TempFolder m_folder;
    core::Project m_project;
};

TEST_F(OwnHelpProject, PassesTheProjectCheckWithoutAProblem) {
    const auto findings =
        checker::checkProject(m_project.folder(), m_project.tree(), m_project.settings());
    for (const checker::Finding& finding : findings) {
        ADD_FAILURE() << text::sjisToUtf8(checker::formatFinding(finding));
    }
}

// Written by hand or by Corvinel, the files stay as Corvinel writes them, so
// editing the help in Corvinel changes only what the author changed.
TEST_F(OwnHelpProject, IsStoredAsCorvinelStoresIt) {
    m_project.save();
    for (const auto& entry : fs::recursive_directory_iterator(kProject)) {
        if (entry.is_regular_file()) {
            const fs::path name = fs::relative(entry.path(), kProject);
            EXPECT_EQ(m_folder.read(name), text::readFile(entry.path())) << name;
        }
    }
}

}  // namespace
}  // namespace corvinel
