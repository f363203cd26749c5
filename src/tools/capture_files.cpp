/*
 * Builds the paths of a captured picture and its reduced copy in the project's Capture folder,
 * checks the typed name, and writes the JPEG files. writeCaptureFiles sets the order. For each
 * file it asks through confirmOverwrite when the file exists, then calls the matching encoder,
 * then calls writeJpeg. writeJpeg makes the folders and writes the bytes with
 * text::writeFileAtomic.
 */
#include "tools/capture_files.h"

#include <string>
#include <system_error>

#include "text/file_error.h"
#include "text/files.h"

namespace corvinel::tools {

namespace {

std::filesystem::path jpegIn(const std::filesystem::path& folder, std::string_view stem) {
    return folder / std::filesystem::path(std::string(stem) + ".jpg");
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload makes a place that cannot be examined count as absent instead of
    // throwing, so no question is asked and the write reports its own error.
    return std::filesystem::exists(file, error);
}

// False when the user keeps the existing file.
bool mayWrite(const std::filesystem::path& file, const CaptureWriting& writing) {
    return !fileExists(file) || writing.confirmOverwrite(overwriteQuestion(file));
}

void writeJpeg(const std::filesystem::path& file, const std::string& bytes) {
    // An empty result is the encoder's sign of failure, so nothing is written and the file's name
    // goes into the error.
    if (bytes.empty()) {
        throw text::FileError(file, "JPEG画像を作れません");
    }
    text::createFolders(file.parent_path());
    text::writeFileAtomic(file, bytes);
}

}  // namespace

CaptureFiles captureFiles(const std::filesystem::path& projectFolder, std::string_view name,
                          std::string_view suffix) {
    const std::filesystem::path folder = projectFolder / kCaptureFolder;
    // A name "shot" with suffix "_s" gives Capture/shot.jpg and Capture/shot_s.jpg.
    return {jpegIn(folder, name), jpegIn(folder, std::string(name) + std::string(suffix))};
}

std::optional<std::string> captureNameProblem(std::string_view name, std::string_view suffix) {
    const std::string stem = std::string(name) + std::string(suffix);
    // Only separators and NUL bytes are refused. The NUL test is separate because a string built
    // from string_views may hold NUL bytes that find_first_of on a C string cannot name.
    if (stem.find_first_of("/\\") != std::string::npos || stem.find('\0') != std::string::npos) {
        return "ファイル名に「/」や「\\」は使えません。";
    }
    return std::nullopt;
}

std::string overwriteQuestion(const std::filesystem::path& file) {
    return file.filename().string() + "はすでに存在しています。\n上書き保存してよろしいですか？\n";
}

bool writeCaptureFiles(const CaptureFiles& files, CaptureOutput output, PixelSize reduced,
                       const CaptureWriting& writing) {
    if (!mayWrite(files.image, writing)) {
        return false;
    }
    // The picture is written before the reduced copy's question, so a No to the second question
    // leaves the first file in place.
    writeJpeg(files.image, writing.encodePicture());
    if (output == CaptureOutput::ImageOnly) {
        return true;
    }
    if (!mayWrite(files.reduced, writing)) {
        return false;
    }
    writeJpeg(files.reduced, writing.encodeReduced(reduced));
    return true;
}

}  // namespace corvinel::tools
