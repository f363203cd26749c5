#include "translator/resource_maker/gif_encoder.h"

namespace corvinel::translator {

namespace {

constexpr int kMinimumCodeSize = 4;  // 16 colours
constexpr unsigned kClearCode = 1u << kMinimumCodeSize;
constexpr unsigned kEndCode = kClearCode + 1;
constexpr int kCodeSize = kMinimumCodeSize + 1;
// Every pixel is sent as its own code and the table is cleared before it
// could outgrow five-bit codes: no compression, but nothing to get wrong for
// pictures of a few hundred pixels.
constexpr int kPixelsPerClear = 12;

void appendWord(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Packs codes least significant bit first.
class BitWriter {
  public:
    void write(unsigned code) {
        m_buffer |= code << m_bits;
        m_bits += kCodeSize;
        while (m_bits >= 8) {
            m_bytes.push_back(static_cast<char>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    std::string finish() {
        if (m_bits > 0) {
            m_bytes.push_back(static_cast<char>(m_buffer & 0xFF));
        }
        return m_bytes;
    }

  private:
    std::string m_bytes;
    unsigned m_buffer = 0;
    int m_bits = 0;
};

std::string imageData(const IndexedPicture& picture) {
    BitWriter writer;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if (i % kPixelsPerClear == 0) {
            writer.write(kClearCode);
        }
        writer.write(picture.pixels[i] & 0x0F);
    }
    writer.write(kEndCode);
    return writer.finish();
}

}  // namespace

std::string encodeGif(const IndexedPicture& picture, const std::array<Colour, 16>& palette) {
    std::string out = "GIF89a";
    appendWord(out, picture.width);
    appendWord(out, picture.height);
    out.push_back(static_cast<char>(0xF3));  // global table of 16 colours, 8 bits each
    out.push_back(0);                        // background: the transparent index
    out.push_back(0);
    for (const Colour& colour : palette) {
        out.push_back(static_cast<char>(colour.red));
        out.push_back(static_cast<char>(colour.green));
        out.push_back(static_cast<char>(colour.blue));
    }
    // Graphic control extension: index 0 is transparent.
    out += std::string("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    out.push_back(0x2C);
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, picture.width);
    appendWord(out, picture.height);
    out.push_back(0);
    out.push_back(static_cast<char>(kMinimumCodeSize));
    const std::string data = imageData(picture);
    for (std::size_t start = 0; start < data.size(); start += 255) {
        const std::string block = data.substr(start, 255);
        out.push_back(static_cast<char>(block.size()));
        out += block;
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

}  // namespace corvinel::translator
