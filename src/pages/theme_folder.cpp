/*
 * Guards theme folder names taken from settings before they are joined to a folder path.
 */
#include "pages/theme_folder.h"

#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::pages {

bool isPlainFolderName(std::string_view sjisName) {
    return text::isPlainStoredName(sjisName);
}

std::filesystem::path plainSubfolder(const std::filesystem::path& folder,
                                     std::string_view sjisName) {
    if (!isPlainFolderName(sjisName)) {
        // The message carries the name converted to UTF-8 for display.
        throw text::UnsafeNameError(text::sjisToUtf8(sjisName), "フォルダ名として使えない名前です");
    }
    return text::resolveStoredName(folder, sjisName);
}

}  // namespace corvinel::pages
