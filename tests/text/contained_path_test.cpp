/*
 * Tests ContainingFolder, which resolves paths under a project folder through symbolic links and
 * refuses those that lead out. The fixture writes a project with a subfolder beside an outside
 * folder holding a secret file, and each test adds its own links into the project. Results are
 * compared with canonical paths. A path leading out must make resolve throw OutsideFolderError,
 * and must make refusalOf return a FileError that names the path as asked and mentions where it
 * leads.
 */
#include "text/contained_path.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/temp_folder.h"

namespace corvinel::text {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A project folder beside an outside folder, links made at test time.
class ContainedPath : public ::testing::Test {
  protected:
    // Every test starts from project/page.htm, project/sub/inner.htm and outside/secret, all in
    // one fresh temp folder.
    ContainedPath() {
        folder.write("project/page.htm", "page");
        folder.write("project/sub/inner.htm", "inner");
        folder.write("outside/secret", "secret");
    }
    fs::path project() const { return folder / "project"; }
    // A relative target is read from the link's own folder, so "../outside/secret" placed at
    // project/relative.htm reaches outside/secret.
    void link(const fs::path& target, const fs::path& name) const {
        fs::create_symlink(target, project() / name);
    }
    TempFolder folder;
};

TEST_F(ContainedPath, WhatStaysInsideResolvesAndWhatLeadsOutIsRefusedByName) {
    link("page.htm", "alias.htm");
    link("sub", "subAlias");
    link(project() / "sub/inner.htm", "absolute.htm");
    link("../outside/secret", "relative.htm");
    link(folder / "outside", "outFolder");
    link("../outside/missing", "dangling.htm");
    link("missing", "danglingInside.htm");
    const ContainingFolder bounds(project());
    // Expected paths are built on the canonical project folder because resolve gives paths with
    // every link followed.
    const fs::path real = fs::canonical(project());
    const struct {
        const char* name;
        const char* resolved;  // below the project; null: refused
    } cases[] = {
        {"page.htm", "page.htm"},
        {"alias.htm", "page.htm"},
        {"subAlias/inner.htm", "sub/inner.htm"},
        {"absolute.htm", "sub/inner.htm"},
        {"not/there.htm", "not/there.htm"},
        {"danglingInside.htm", "missing"},
        {"relative.htm", nullptr},
        {"outFolder", nullptr},
        {"outFolder/secret", nullptr},  // a link among the folders above the file
        {"dangling.htm", nullptr},      // refused though nothing is there yet
    };
    // Every refused case leads into the outside folder, so that folder's canonical path must
    // appear somewhere in each reason, whether the link names the folder itself or the secret file
    // inside it.
    for (const auto& c : cases) {
        const fs::path path = project() / c.name;
        if (c.resolved) {
            EXPECT_EQ(bounds.resolve(path), real / c.resolved) << c.name;
            EXPECT_FALSE(bounds.refusalOf(path)) << c.name;
            continue;
        }
        EXPECT_THROW(static_cast<void>(bounds.resolve(path)), OutsideFolderError) << c.name;
        const std::optional<FileError> refusal = bounds.refusalOf(path);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->file(), path);
        EXPECT_NE(refusal->reason().find((fs::canonical(folder / "outside")).string()),
                  std::string::npos)
            << refusal->reason();
    }
}

// The bounds are given through a link, yet paths through the link and through the real project
// folder both resolve. A path in the outside folder is still refused, so the bounds stand for the
// link's target.
TEST_F(ContainedPath, AFolderReachedThroughALinkHoldsWhatIsInsideItsTarget) {
    fs::create_directory_symlink("project", folder / "projectLink");
    const ContainingFolder bounds(folder / "projectLink");
    EXPECT_EQ(bounds.resolve(folder / "projectLink/page.htm"),
              fs::canonical(project() / "page.htm"));
    EXPECT_EQ(bounds.resolve(project() / "sub"), fs::canonical(project() / "sub"));
    EXPECT_TRUE(bounds.refusalOf(folder / "outside/secret"));
}

// A help named without a folder ("zujshelp Book.hhp") lies in the current one.
TEST_F(ContainedPath, AnEmptyFolderIsTheCurrentOne) {
    link(folder / "outside", "outFolder");
    const fs::path before = fs::current_path();
    fs::current_path(project());
    // Braces pass an empty path. The results are taken first and the current folder is restored
    // before any check, so the change never outlives the calls that need it.
    const ContainingFolder bounds{fs::path()};
    const fs::path page = bounds.resolve("page.htm");
    const bool outsideRefused = bounds.refusalOf("outFolder/secret").has_value();
    fs::current_path(before);
    EXPECT_EQ(page, fs::canonical(project() / "page.htm"));
    EXPECT_TRUE(outsideRefused);
}

// Two links naming each other must give a FileError for the path as given, with the ELOOP reason.
// The OutsideFolderError handler comes first, so a loop reported as a way out fails the test.
TEST_F(ContainedPath, ALinkLoopIsAFailureNamingThePath) {
    link("loopB", "loopA");
    link("loopA", "loopB");
    try {
        static_cast<void>(ContainingFolder(project()).resolve(project() / "loopA"));
        FAIL() << "a loop resolved";
    } catch (const OutsideFolderError&) {
        FAIL() << "a loop is no place outside";
    } catch (const FileError& failure) {
        EXPECT_EQ(failure.file(), project() / "loopA");
        EXPECT_EQ(failure.reason(), systemReason(ELOOP));
    }
}

}  // namespace
}  // namespace corvinel::text
