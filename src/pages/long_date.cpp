#include "pages/long_date.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "text/sjis.h"

namespace corvinel::pages {

namespace {

// Owns a locale object from newlocale.
class Locale {
  public:
    // A name the system does not know stands for C.
    explicit Locale(const char* name)
        : m_locale(::newlocale(LC_ALL_MASK, name, nullptr)), m_name(m_locale ? name : "C") {
        if (m_locale == nullptr) {
            m_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
        }
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    ~Locale() {
        if (m_locale != nullptr) {
            ::freelocale(m_locale);
        }
    }
    locale_t get() const noexcept { return m_locale; }
    // C, POSIX or C.UTF-8: no region chose a date form.
    bool isPosix() const noexcept {
        return m_name == "C" || m_name == "POSIX" || m_name.starts_with("C.");
    }

  private:
    locale_t m_locale;
    std::string m_name;
};

// The locale that governs dates, by the usual precedence of the environment.
const char* timeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

std::string longDateIn(const Locale& locale, std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // The C locale's "03/05/24" is ambiguous to most readers; ISO is not.
    const char* form = locale.isPosix() ? "%Y-%m-%d" : ::nl_langinfo_l(D_FMT, locale.get());
    char buffer[128];
    const std::size_t size = ::strftime_l(buffer, sizeof buffer, form, &local, locale.get());
    std::string date(buffer, size);
    // Pages are Shift_JIS; a UTF-8 locale's date is converted, a Shift_JIS or
    // ASCII one is already right.
    if (std::strcmp(::nl_langinfo_l(CODESET, locale.get()), "UTF-8") == 0) {
        if (auto sjis = text::utf8ToSjis(date)) {
            return *sjis;
        }
    }
    return date;
}

}  // namespace

std::string regionalLongDate(std::chrono::system_clock::time_point when, const char* localeName) {
    return longDateIn(Locale(*localeName == '\0' ? timeLocaleName() : localeName), when);
}

LongDateSource systemLongDate() {
    // Loaded once: an export asks for the date on every page.
    auto locale = std::make_shared<const Locale>(timeLocaleName());
    return [locale] { return longDateIn(*locale, std::chrono::system_clock::now()); };
}

}  // namespace corvinel::pages
