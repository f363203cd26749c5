#include "text/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace corvinel::text {

namespace {

// Owns an iconv conversion descriptor.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(m_cd); }

    // Converts as much as possible; returns false at the first byte that
    // cannot be converted, leaving in/inLeft pointing at it.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result =
                ::iconv(m_cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t m_cd;
};

Converter& decoder() {
    static thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& encoder() {
    static thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

bool isAscii(std::string_view text) noexcept {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

constexpr char lowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    if (isAscii(sjis)) {
        return std::string(sjis);
    }
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    const char* in = sjis.data();
    std::size_t left = sjis.size();
    while (!decoder().convert(in, left, out)) {
        out.push_back(*in);  // not Shift_JIS: keep the byte itself
        ++in;
        --left;
    }
    return out;
}

std::optional<std::string> utf8ToSjis(std::string_view utf8) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size());
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    if (!encoder().convert(in, left, out)) {
        return std::nullopt;
    }
    return out;
}

std::string sjisLiteral(std::string_view utf8) {
    auto sjis = utf8ToSjis(utf8);
    if (!sjis) {
        throw std::logic_error("text without a Shift_JIS form: " + std::string(utf8));
    }
    return std::move(*sjis);
}

std::string utf8ToSjisOrKeep(std::string_view utf8) {
    auto sjis = utf8ToSjis(utf8);
    return sjis ? std::move(*sjis) : std::string(utf8);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (const SjisCharacter c : SjisCharacters(a)) {
        const std::string_view other = b.substr(c.offset, c.bytes.size());
        const bool same = c.isDoubleByte() ? c.bytes == other
                                           : lowerAscii(c.bytes.front()) == lowerAscii(other.front());
        if (!same) {
            return false;
        }
    }
    return true;
}

std::size_t hashIgnoringCase(std::string_view sjis) noexcept {
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a
    const auto mix = [&hash](char byte) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    };
    for (const SjisCharacter c : SjisCharacters(sjis)) {
        if (c.isDoubleByte()) {
            mix(c.bytes[0]);
            mix(c.bytes[1]);
        } else {
            mix(lowerAscii(c.bytes.front()));
        }
    }
    return hash;
}

std::string toLowerAscii(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size());
    for (const SjisCharacter c : SjisCharacters(sjis)) {
        if (c.isDoubleByte()) {
            out.append(c.bytes);
        } else {
            out.push_back(lowerAscii(c.bytes.front()));
        }
    }
    return out;
}

std::string replaceIgnoringCase(std::string_view sjis, std::string_view marker,
                                std::string_view value) {
    std::string out;
    out.reserve(sjis.size());
    SjisCharacters::Iterator at(sjis, 0);
    const SjisCharacters::Iterator end(sjis, sjis.size());
    while (at != end) {
        const SjisCharacter c = *at;
        if (!marker.empty() && lowerAscii(c.single()) == lowerAscii(marker.front()) &&
            equalsIgnoreCase(sjis.substr(c.offset, marker.size()), marker)) {
            out.append(value);
            at = SjisCharacters::Iterator(sjis, std::min(c.offset + marker.size(), sjis.size()));
            continue;
        }
        out.append(c.bytes);
        ++at;
    }
    return out;
}

bool endsWithAsciiChar(std::string_view sjis, char c) noexcept {
    std::optional<SjisCharacter> last;
    for (const SjisCharacter character : SjisCharacters(sjis)) {
        last = character;
    }
    return last && !last->isDoubleByte() && last->bytes.front() == c;
}

}  // namespace corvinel::text
