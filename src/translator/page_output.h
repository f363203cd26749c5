#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvinel::translator {

// Where the text of a page goes as it is produced: gathered in a buffer and
// handed on in large pieces, so a page of any size never has to fit in memory.
class PageOutput {
  public:
    PageOutput() = default;
    PageOutput(const PageOutput&) = delete;
    PageOutput& operator=(const PageOutput&) = delete;
    virtual ~PageOutput() = default;

    void write(std::string_view bytes) {
        if (bytes.size() >= kPieceSize) {
            flush();  // a large piece goes on as it is, not through the buffer
            take(bytes);
            return;
        }
        m_buffer.append(bytes);
        if (m_buffer.size() >= kPieceSize) {
            flush();
        }
    }
    void writeNumber(int number);
    // The line and its CR LF.
    void line(std::string_view bytes) {
        write(bytes);
        write(std::string_view("\r\n"));
    }
    // Hands on everything written so far.
    void flush();

  protected:
    virtual void take(std::string_view piece) = 0;

  private:
    static constexpr std::size_t kPieceSize = 64 * 1024;
    std::string m_buffer;
};

// A page written in place, as cp writes a file: every run makes the web help
// anew, so a crash costs a rerun, not the flush and rename of a safe write.
class PageFile final : public PageOutput {
  public:
    // Creates the file or empties it; throws FileError.
    explicit PageFile(std::filesystem::path file);
    ~PageFile() override;

    // Writes the rest and closes the file; throws FileError.
    void close();

  private:
    void take(std::string_view piece) override;

    std::filesystem::path m_file;
    int m_fd = -1;
};

}  // namespace corvinel::translator
