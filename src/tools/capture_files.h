#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/capture_form.h"

namespace corvinel::tools {

// The project's folder of captured pictures, which the link and image dialogs list.
inline constexpr const char* kCaptureFolder = "Capture";

// Capture/{name}.jpg and Capture/{name}{suffix}.jpg in the project folder
// (an empty folder: the current one). Names are UTF-8, as the file system spells them.
struct CaptureFiles {
    std::filesystem::path image;
    std::filesystem::path reduced;
};
CaptureFiles captureFiles(const std::filesystem::path& projectFolder, std::string_view name,
                          std::string_view suffix);

// What keeps the typed name (with the suffix) from naming a file inside the
// capture folder, none when it does. A name is a file's name, never a path.
std::optional<std::string> captureNameProblem(std::string_view name, std::string_view suffix);

// The warning asked before an existing file is replaced.
std::string overwriteQuestion(const std::filesystem::path& file);

// The window's part of a write: the questions and the JPEG encoder. An
// encoder returns the file's bytes, empty when it cannot make them.
struct CaptureWriting {
    std::function<bool(const std::string& question)> confirmOverwrite;
    std::function<std::string()> encodePicture;
    std::function<std::string(PixelSize)> encodeReduced;
};

// Writes the picture, then (for ImageAndReduced) the reduced copy, each
// after the question when its file exists, making the capture folder.
// False when a question was answered No: what was written before stays.
// A file or folder that cannot be written throws text::FileError.
bool writeCaptureFiles(const CaptureFiles& files, CaptureOutput output, PixelSize reduced,
                       const CaptureWriting& writing);

}  // namespace corvinel::tools
