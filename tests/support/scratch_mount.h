#pragma once
// Header only: both the GoogleTest and the Qt Test programs use it.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

namespace corvinel::testing {

// A small tmpfs mounted on a folder for one test: a disk that fills up or
// turns read-only under a program, as no permission bit does for root. Only
// a process that may mount gets one; skip the test when mounted() is false.
class ScratchMount {
  public:
    // The folder is made; the mount is undone when the object goes.
    ScratchMount(std::filesystem::path folder, std::size_t bytes)
        : m_folder(std::move(folder)), m_options("size=" + std::to_string(bytes)) {
        std::filesystem::create_directories(m_folder);
        if (::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, m_options.c_str()) != 0) {
            m_failure = std::string("no tmpfs can be mounted here (") + std::strerror(errno) +
                        "); mounting needs root";
            return;
        }
        m_mounted = true;
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount() {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }

    bool mounted() const noexcept { return m_mounted; }
    const std::filesystem::path& folder() const noexcept { return m_folder; }
    // Why there is no mount, for the skip message.
    const std::string& failure() const noexcept { return m_failure; }

    // Writes a filler file until the disk is full but about spare bytes.
    void fill(std::size_t spare = 0) {
        const std::filesystem::path filler = m_folder / ".filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            return;
        }
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        const auto size = std::filesystem::file_size(filler);
        std::filesystem::resize_file(filler, size > spare ? size - spare : 0);
    }
    // Removes the filler.
    void makeRoom() { std::filesystem::remove(m_folder / ".filler"); }

    // Remounts read-only or writable again, the files kept; false when that failed.
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = readOnly ? MS_REMOUNT | MS_RDONLY : MS_REMOUNT;
        return ::mount("tmpfs", m_folder.c_str(), "tmpfs", flags, m_options.c_str()) == 0;
    }

  private:
    std::filesystem::path m_folder;
    std::string m_options;
    std::string m_failure;
    bool m_mounted = false;
};

}  // namespace corvinel::testing
