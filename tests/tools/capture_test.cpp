/*
 * Tests the screen-capture pieces: geometry helpers that reduce a picture by a ratio, build a drag
 * rectangle and clip it to the picture; CaptureForm, which holds the width and height boxes, the
 * ratio and the trimmed size and says whether an output can be made; file naming in the project's
 * Capture folder; and writeCaptureFiles, which writes through encoder callbacks after asking
 * before each overwrite. The Writing helper stands in for the dialog and the encoders, recording
 * the questions asked and the sizes encoded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "text/file_error.h"
#include "tools/capture_files.h"
#include "tools/capture_form.h"
#include "tools/capture_geometry.h"

namespace corvinel::tools {
namespace {

namespace fs = std::filesystem;

// Each side is multiplied by position/100 as a double and truncated, with the position clamped to
// 1..100. For example, 1920 at 1 gives 19.2, so 19, and 1080 gives 10.8, so 10.
TEST(CaptureRatio, ReducesEachSideByTheDoubleRatioRoundedDown) {
    struct Case {
        PixelSize full;
        int position;
        PixelSize reduced;
    };
    const std::vector<Case> cases = {
        {{1024, 768}, 50, {512, 384}},
        {{1023, 767}, 50, {511, 383}},
        {{100, 100}, 29, {28, 28}},  // 0.29 is held as 0.28999...
        {{100, 100}, 57, {56, 56}},  // and 0.57 as 0.56999...
        {{1920, 1080}, 100, {1920, 1080}},
        {{1920, 1080}, 1, {19, 10}},
        {{1920, 1080}, 0, {19, 10}},        // below the slider's range: its minimum
        {{1920, 1080}, 250, {1920, 1080}},  // above: its maximum
        {{0, 0}, 50, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reducedSize(c.full, c.position), c.reduced)
            << c.full.width << "x" << c.full.height << " at " << c.position;
    }
}

// areaBetween orders the corners, so any drag direction gives left 10, top 20, width 100 and
// height 50; a zero width or height is empty.
TEST(CaptureArea, IsTheSameWhicheverWayItWasDragged) {
    const PixelRect forward = areaBetween({10, 20}, {110, 70});
    EXPECT_EQ(forward, (PixelRect{10, 20, 100, 50}));
    EXPECT_EQ(areaBetween({110, 70}, {10, 20}), forward);
    EXPECT_EQ(areaBetween({110, 20}, {10, 70}), forward);
    EXPECT_TRUE(areaBetween({5, 5}, {5, 90}).empty());
    EXPECT_TRUE(areaBetween({5, 5}, {90, 5}).empty());
}

TEST(CaptureArea, KeepsOnlyWhatLiesOnThePicture) {
    const PixelSize picture{200, 100};
    // The rectangle spans x -20..30 and y -5..25, and cutting it to the picture leaves 0..30 by
    // 0..25. A rectangle wholly outside the picture comes out empty.
    EXPECT_EQ(clippedTo({-20, -5, 50, 30}, picture), (PixelRect{0, 0, 30, 25}));
    EXPECT_EQ(clippedTo({150, 80, 100, 100}, picture), (PixelRect{150, 80, 50, 20}));
    EXPECT_EQ(clippedTo({10, 10, 20, 20}, picture), (PixelRect{10, 10, 20, 20}));
    EXPECT_TRUE(clippedTo({300, 10, 20, 20}, picture).empty());
    EXPECT_TRUE(clippedTo({-40, 10, 20, 20}, picture).empty());
}

// Until the ratio moves, the boxes hold 250 and 200 whatever the picture size. Ratio 50 then fills
// them with 1024x768 halved, 512x384.
TEST(CaptureForm, BoxesStartAt250By200UntilTheRatioMoves) {
    CaptureForm form({1024, 768});
    EXPECT_EQ(form.widthText(), "250");
    EXPECT_EQ(form.heightText(), "200");
    EXPECT_EQ(form.ratio(), 100);
    EXPECT_EQ(form.reducedOutputSize(), (PixelSize{250, 200}));
    form.setRatio(50);
    EXPECT_EQ(form.widthText(), "512");
    EXPECT_EQ(form.heightText(), "384");
    EXPECT_EQ(form.reducedOutputSize(), (PixelSize{512, 384}));
}

// trimmed replaces the full size and resets the ratio to 100, so the boxes show the trimmed size;
// ratio 50 then halves 300x120 to 150x60.
TEST(CaptureForm, ATrimMakesTheAreaTheFullPictureAtTheFullRatio) {
    CaptureForm form({1024, 768});
    form.setRatio(30);
    form.trimmed({300, 120});
    EXPECT_EQ(form.fullSize(), (PixelSize{300, 120}));
    EXPECT_EQ(form.ratio(), 100);
    EXPECT_EQ(form.widthText(), "300");
    EXPECT_EQ(form.heightText(), "120");
    form.setRatio(50);
    EXPECT_EQ(form.reducedOutputSize(), (PixelSize{150, 60}));
}

// Each box is parsed on its own: one that is no integer falls back to 250 for width or 200 for
// height, so a valid width can pair with the default height.
TEST(CaptureForm, ABoxWithoutAnIntegerGivesTheDefaultSide) {
    CaptureForm form({640, 480});
    form.setWidthText("abc");
    form.setHeightText("");
    EXPECT_EQ(form.reducedOutputSize(), (PixelSize{250, 200}));
    form.setWidthText("320");
    form.setHeightText(" 240");  // blanks make it no integer
    EXPECT_EQ(form.reducedOutputSize(), (PixelSize{320, 200}));
}

// An empty picture is refused for either output. The boxes are checked only when a reduced copy is
// wanted: 0, negatives and widths above 16384 are refused, while 16384 passes.
TEST(CaptureForm, RefusesAnEmptyPictureAndReducedSizesNoImageCanHave) {
    EXPECT_TRUE(CaptureForm({0, 0}).outputProblem(CaptureOutput::ImageOnly).has_value());
    EXPECT_TRUE(CaptureForm({10, 0}).outputProblem(CaptureOutput::ImageAndReduced).has_value());
    CaptureForm form({640, 480});
    EXPECT_FALSE(form.outputProblem(CaptureOutput::ImageAndReduced).has_value());
    for (const char* width : {"0", "-3", "16385", "99999999"}) {
        form.setWidthText(width);
        EXPECT_TRUE(form.outputProblem(CaptureOutput::ImageAndReduced).has_value()) << width;
        // The picture alone does not use the boxes.
        EXPECT_FALSE(form.outputProblem(CaptureOutput::ImageOnly).has_value()) << width;
    }
    form.setWidthText("16384");
    EXPECT_FALSE(form.outputProblem(CaptureOutput::ImageAndReduced).has_value());
}

// previewLength returns the box's integer, zero and negatives included, except -1, which like text
// that is no integer gives no length.
TEST(CaptureForm, ThePreviewFollowsABoxHoldingAnIntegerOtherThanMinusOne) {
    EXPECT_EQ(previewLength("320"), 320);
    EXPECT_EQ(previewLength("0"), 0);
    EXPECT_EQ(previewLength("-2"), -2);
    EXPECT_EQ(previewLength("-1"), std::nullopt);
    EXPECT_EQ(previewLength("32x"), std::nullopt);
    EXPECT_EQ(previewLength(""), std::nullopt);
}

// The picture is <folder>/Capture/<name>.jpg, and the reduced copy puts the suffix between the
// name and ".jpg". A dot in the name is kept, as "a.b-small.jpg" shows.
TEST(CaptureFileNames, AreTheNameAndTheSuffixedNameInTheCaptureFolder) {
    const CaptureFiles files = captureFiles("/p/Sample", "shot", "_s");
    EXPECT_EQ(files.image, fs::path("/p/Sample/Capture/shot.jpg"));
    EXPECT_EQ(files.reduced, fs::path("/p/Sample/Capture/shot_s.jpg"));
    // No project: the current folder.
    EXPECT_EQ(captureFiles("", "図1", "").reduced, fs::path("Capture/図1.jpg"));
    EXPECT_EQ(captureFiles("", "a.b", "-small").reduced, fs::path("Capture/a.b-small.jpg"));
}

// A separator in the name or the suffix, or a leading slash, is refused; ".." alone and a leading
// dot pass as plain names.
TEST(CaptureFileNames, ANameIsNeverAPath) {
    for (const auto& [name, suffix] : std::vector<std::pair<std::string, std::string>>{
             {"../../x", "_s"}, {"a/b", ""}, {"a\\b", ""}, {"shot", "/../s"}, {"/etc/x", ""}}) {
        EXPECT_TRUE(captureNameProblem(name, suffix).has_value()) << name << suffix;
    }
    for (const char* name : {"shot", "図1", "..", ".hidden"}) {
        EXPECT_FALSE(captureNameProblem(name, "_s").has_value()) << name;
    }
}

// Writes with fake encoders, answering the overwrite questions from a script.
struct Writing {
    // answers holds the scripted replies, one per overwrite question, used in order.
    explicit Writing(std::vector<bool> scripted = {}) : answers(std::move(scripted)) {}

    std::vector<bool> answers;
    std::vector<std::string> questions;
    std::vector<PixelSize> reducedSizes;

    // Each question takes and removes the front answer, so a script needs one answer for every
    // question the write will ask.
    bool write(const CaptureFiles& files, CaptureOutput output) {
        CaptureWriting writing{[this](const std::string& question) {
                                   questions.push_back(question);
                                   const bool answer = answers.front();
                                   answers.erase(answers.begin());
                                   return answer;
                               },
                               [] { return std::string("picture"); },
                               [this](PixelSize size) {
                                   reducedSizes.push_back(size);
                                   return std::string("reduced");
                               }};
        // The reduced size passed is always 250x200, so reducedSizes shows whether, and with what
        // size, the reduced encoder was called.
        return writeCaptureFiles(files, output, {250, 200}, writing);
    }
};

TEST(CaptureWrite, MakesTheFolderAndWritesBothFilesWithoutAsking) {
    testing::TempFolder project;
    const CaptureFiles files = captureFiles(project.path(), "shot", "_s");
    Writing writing;
    // Nothing exists yet, so no question is asked and the Capture folder is created.
    EXPECT_TRUE(writing.write(files, CaptureOutput::ImageAndReduced));
    EXPECT_EQ(project.read("Capture/shot.jpg"), "picture");
    EXPECT_EQ(project.read("Capture/shot_s.jpg"), "reduced");
    EXPECT_EQ(writing.reducedSizes, (std::vector<PixelSize>{{250, 200}}));
    EXPECT_TRUE(writing.questions.empty());

    Writing imageOnly;
    EXPECT_TRUE(
        imageOnly.write(captureFiles(project.path(), "only", "_s"), CaptureOutput::ImageOnly));
    EXPECT_TRUE(fs::exists(project / "Capture/only.jpg"));
    EXPECT_FALSE(fs::exists(project / "Capture/only_s.jpg"));
    // Image only never calls the reduced encoder and writes no suffixed file.
    EXPECT_TRUE(imageOnly.reducedSizes.empty());
}

TEST(CaptureWrite, AsksBeforeEachExistingFileAndStopsAtNo) {
    testing::TempFolder project;
    project.write("Capture/shot.jpg", "old picture");
    project.write("Capture/shot_s.jpg", "old reduced");
    const CaptureFiles files = captureFiles(project.path(), "shot", "_s");

    Writing keepPicture({false});
    // A no to the first question stops at once: false is returned, the old picture stays, and no
    // second question is asked.
    EXPECT_FALSE(keepPicture.write(files, CaptureOutput::ImageAndReduced));
    EXPECT_EQ(keepPicture.questions,
              (std::vector<std::string>{
                  "shot.jpgはすでに存在しています。\n上書き保存してよろしいですか？\n"}));
    EXPECT_EQ(project.read("Capture/shot.jpg"), "old picture");

    // The picture is written before the reduced copy's question.
    Writing keepReduced({true, false});
    // Yes then no replaces the picture but keeps the reduced copy, and the whole write still
    // returns false.
    EXPECT_FALSE(keepReduced.write(files, CaptureOutput::ImageAndReduced));
    EXPECT_EQ(keepReduced.questions.at(1),
              "shot_s.jpgはすでに存在しています。\n上書き保存してよろしいですか？\n");
    EXPECT_EQ(project.read("Capture/shot.jpg"), "picture");
    EXPECT_EQ(project.read("Capture/shot_s.jpg"), "old reduced");

    Writing replaceBoth({true, true});
    EXPECT_TRUE(replaceBoth.write(files, CaptureOutput::ImageAndReduced));
    EXPECT_EQ(project.read("Capture/shot_s.jpg"), "reduced");
}

TEST(CaptureWrite, AFolderThatCannotBeMadeOrAFailedEncodingIsAFileError) {
    testing::TempFolder project;
    // A file named Capture blocks making the folder, and the error's path must mention it.
    project.write("Capture", "a file where the folder belongs");
    Writing writing;
    try {
        writing.write(captureFiles(project.path(), "shot", "_s"), CaptureOutput::ImageOnly);
        FAIL() << "no error";
    } catch (const text::FileError& error) {
        EXPECT_NE(error.file().string().find("Capture"), std::string::npos);
    }

    testing::TempFolder other;
    // Encoders that return empty strings are a failed encoding: it throws FileError and leaves no
    // picture file behind.
    CaptureWriting failing{[](const std::string&) { return true; }, [] { return std::string(); },
                           [](PixelSize) { return std::string(); }};
    const CaptureFiles files = captureFiles(other.path(), "shot", "_s");
    EXPECT_THROW(writeCaptureFiles(files, CaptureOutput::ImageOnly, {250, 200}, failing),
                 text::FileError);
    EXPECT_FALSE(fs::exists(files.image));
}

}  // namespace
}  // namespace corvinel::tools
