/*
 * Locates the program folder and the user's settings and cache folders from the environment, /proc
 * and the password database. It also decides, for ProgramFolder, whether settings live beside the
 * program or in the user's config folder. readable falls back to the program folder's copy of a
 * settings file until the user's own exists. writable seeds the user's copy from that default the
 * first time.
 */
#include "core/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "text/file_error.h"

namespace corvinel::core {

namespace fs = std::filesystem;

namespace {

const char* environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, so HOME="" falls through to the password database.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

fs::path homeFolder() {
    if (const char* home = environmentValue("HOME")) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    // With no password entry either, the root folder is used.
    return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::path("/");
}

// A relative base directory is invalid and ignored, as the base directory
// rules say.
fs::path userBaseFolder(const char* variable, const char* fallbackUnderHome) {
    // For example, XDG_CONFIG_HOME=/tmp/cfg gives /tmp/cfg/corvinel, while "cfg" is ignored and
    // gives ~/.config/corvinel.
    if (const char* base = environmentValue(variable); base && *base == '/') {
        return fs::path(base) / "corvinel";
    }
    return homeFolder() / fallbackUnderHome / "corvinel";
}

}  // namespace

fs::path programFolder() {
    if (const char* home = environmentValue("CORVINEL_HOME")) {
        return fs::absolute(home);
    }
    std::error_code error;
    // /proc/self/exe links to the running executable; when it cannot be read, the current
    // directory is used instead.
    const auto executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fs::current_path();
    }
    return executable.parent_path();
}

fs::path userSettingsFolder() {
    return userBaseFolder("XDG_CONFIG_HOME", ".config");
}

fs::path userCacheFolder() {
    return userBaseFolder("XDG_CACHE_HOME", ".cache");
}

ProgramFolder ProgramFolder::ofRunningProgram() {
    fs::path root = programFolder();
    // access with W_OK tests the real user's write permission on the folder itself.
    if (::access(root.c_str(), W_OK) == 0) {
        return ProgramFolder(std::move(root));
    }
    return ProgramFolder(std::move(root), userSettingsFolder());
}

fs::path ProgramFolder::readable(const fs::path& settingsFile) const {
    std::error_code error;
    if (m_settingsRoot == m_root || fs::exists(settingsFile, error)) {
        return settingsFile;
    }
    // Maps the user path onto the program folder: settingsRoot/Settings/tools.db becomes
    // root/Settings/tools.db.
    return m_root / settingsFile.lexically_relative(m_settingsRoot);
}

fs::path ProgramFolder::writable(const fs::path& settingsFile) const {
    const fs::path defaults = readable(settingsFile);
    std::error_code error;
    fs::create_directories(settingsFile.parent_path(), error);
    // A differing default path means the user's file did not exist when readable checked, so the
    // copy fills it in rather than replacing it.
    if (!error && defaults != settingsFile && fs::exists(defaults, error)) {
        fs::copy_file(defaults, settingsFile, error);
    }
    if (error) {
        throw text::FileError(settingsFile, text::systemReason(error.value()));
    }
    return settingsFile;
}

}  // namespace corvinel::core
