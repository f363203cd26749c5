/*
 * Writes whole numbers and flushes the buffer for the page output, and sends a page to a file that
 * it creates or empties on opening. PageOutput gathers bytes and hands them to take() through
 * flush(). PageFile's take() writes each piece to its descriptor, and close() flushes what is left
 * before closing, so the destructor closes only a file that was never closed.
 */
#include "translator/page_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "text/file_error.h"

namespace corvinel::translator {

void PageOutput::writeNumber(int number) {
    char digits[16];
    // Sixteen characters hold any 32-bit int, whose longest form is eleven characters with its
    // sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void PageOutput::flush() {
    if (!m_buffer.empty()) {
        take(m_buffer);
        m_buffer.clear();
    }
}

PageFile::PageFile(std::filesystem::path file)
    : m_file(std::move(file)),
      m_fd(::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    if (m_fd < 0) {
        throw text::FileError(m_file, text::systemReason(errno));
    }
}

PageFile::~PageFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void PageFile::take(std::string_view piece) {
    while (!piece.empty()) {
        const ssize_t written = ::write(m_fd, piece.data(), piece.size());
        // A write interrupted by a signal is tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            throw text::FileError(m_file, text::systemReason(errno));
        }
        // A short write leaves the rest of the piece, and the loop writes it from where it
        // stopped.
        piece.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PageFile::close() {
    flush();
    const int fd = m_fd;
    // The descriptor is cleared before closing, so a failed close that throws is not closed again
    // by the destructor.
    m_fd = -1;
    if (::close(fd) != 0) {
        throw text::FileError(m_file, text::systemReason(errno));
    }
}

}  // namespace corvinel::translator
