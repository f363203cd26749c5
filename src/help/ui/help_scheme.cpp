/*
 * Serves a compiled help's files to the web engine under its own scheme. registerHelpScheme
 * declares the help scheme and the link schemes before the engine starts, and installIn routes all
 * of them to one handler. requestStarted maps each request's address to a file of the help, reads
 * it and replies with a type taken from the name, adding a charset for text. Addresses in the link
 * schemes are parsed as help addresses and served only when they name this help's file. A missing
 * page or a file that cannot be read answers with a short UTF-8 notice page; any other missing
 * file fails as not found.
 */
#include "help/ui/help_scheme.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <array>
#include <utility>

#include "help/compiled_help.h"
#include "help/help_address.h"
#include "help/help_text.h"
#include "text/file_error.h"
#include "text/sjis.h"

namespace corvinel::help::ui {

namespace {

constexpr char kHost[] = "help";

struct ContentType {
    std::string_view extension;
    const char* type;
};

// The table is matched by suffix against the lowercased name, in this order; the first suffix that
// ends the name wins.
constexpr std::array<ContentType, 14> kContentTypes{{
    {".htm", "text/html"},
    {".html", "text/html"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".gif", "image/gif"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".bmp", "image/bmp"},
    {".ico", "image/x-icon"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain"},
    {".xml", "text/xml"},
    {".swf", "application/x-shockwave-flash"},
}};

// Case is ignored, so "PIC.JPG" gives image/jpeg; an unknown or absent extension gives
// application/octet-stream.
QByteArray typeOfName(std::string_view name) {
    const std::string lower = text::toLowerAscii(name);
    for (const ContentType& known : kContentTypes) {
        if (lower.ends_with(known.extension)) {
            return known.type;
        }
    }
    return "application/octet-stream";
}

// iconv's names of the Windows code pages as the browser knows them.
QByteArray webCharset(const std::string& charset) {
    // CP932 gets its own name, other "CPnnn" names become "windows-nnn" ("CP1252" gives
    // "windows-1252"), and anything else passes through unchanged.
    if (charset == "CP932") {
        return "Shift_JIS";
    }
    if (charset.starts_with("CP")) {
        return "windows-" + QByteArray::fromStdString(charset.substr(2));
    }
    return QByteArray::fromStdString(charset);
}

// A text page's type with the charset it is read in, which the browser
// then takes over its own guess.
QByteArray contentType(std::string_view name, std::string_view bytes, const std::string& charset) {
    QByteArray type = typeOfName(name);
    // Types that are not text never get a charset, and a page with a byte order mark keeps the
    // bare type so the mark decides its encoding.
    if (!type.startsWith("text/") || text::byteOrderMarkEncoding(bytes)) {
        return type;
    }
    return type + "; charset=" + webCharset(pageCharset(bytes, charset));
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The page shown in place of a file that cannot be shown.
QByteArray notice(const QString& heading, const QString& detail) {
    // Both texts are HTML-escaped before they are placed, so a path holding markup characters
    // shows as written.
    return (QStringLiteral("<!DOCTYPE html><html lang=\"ja\"><head><meta charset=\"utf-8\">"
                           "<title>%1</title></head><body><h1>%1</h1><p>%2</p></body></html>")
                .arg(escaped(heading), escaped(detail)))
        .toUtf8();
}

void reply(QWebEngineUrlRequestJob* job, const QByteArray& type, QByteArray bytes) {
    // The buffer is a child of the job, so it lives as long as the job reads from it.
    auto* buffer = new QBuffer(job);
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
}

}  // namespace

void registerHelpScheme() {
    // A function-local static runs the registration once, so later calls do nothing.
    static const bool registered = [] {
        constexpr auto kFlags = QWebEngineUrlScheme::SecureScheme |
                                QWebEngineUrlScheme::LocalScheme |
                                QWebEngineUrlScheme::LocalAccessAllowed;
        QWebEngineUrlScheme scheme(kHelpScheme);
        // Host syntax gives help addresses the host part that relative links keep; the link
        // schemes use path syntax because their addresses have no host.
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(kFlags);
        QWebEngineUrlScheme::registerScheme(scheme);
        for (const char* name : kHelpLinkSchemes) {
            QWebEngineUrlScheme link(name);
            link.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            link.setFlags(kFlags);
            QWebEngineUrlScheme::registerScheme(link);
        }
        return true;
    }();
    (void)registered;
}

QUrl helpFileUrl(std::string_view path, std::string_view anchor) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kHelpScheme));
    url.setHost(QString::fromLatin1(kHost));
    url.setPath(QLatin1Char('/') +
                QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!anchor.empty()) {
        url.setFragment(QString::fromUtf8(anchor.data(), static_cast<qsizetype>(anchor.size())));
    }
    return url;
}

std::optional<std::string> helpFilePath(const QUrl& url) {
    if (url.scheme() != QLatin1String(kHelpScheme)) {
        return std::nullopt;
    }
    std::string path = url.path(QUrl::FullyDecoded).toStdString();
    // Strips every leading slash, so "/sub/a.htm" and "//sub/a.htm" both give "sub/a.htm".
    while (!path.empty() && path.front() == '/') {
        path.erase(path.begin());
    }
    return path;
}

HelpSchemeHandler::HelpSchemeHandler(std::shared_ptr<const CompiledHelp> help, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_help(std::move(help)) {}

void HelpSchemeHandler::installIn(QWebEngineProfile& profile) {
    profile.installUrlSchemeHandler(kHelpScheme, this);
    for (const char* name : kHelpLinkSchemes) {
        profile.installUrlSchemeHandler(name, this);
    }
}

// The path from the top of this help an address names; empty for an
// address of another help.
std::string HelpSchemeHandler::pathOf(const QUrl& url) const {
    if (const auto path = helpFilePath(url)) {
        return *path;
    }
    // Only link-scheme addresses reach this. File names are compared without case and without
    // their folder, so a link naming this help's file name from another folder is still served
    // from this help.
    const HelpAddress address = parseHelpAddress(url.toString(QUrl::FullyDecoded).toStdString());
    if (!text::equalsIgnoreCase(address.file.filename().string(),
                                m_help->file().filename().string())) {
        return {};
    }
    return address.page;
}

void HelpSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const std::string path = pathOf(job->requestUrl());
    const std::optional<std::size_t> file = m_help->findFile(path);
    if (!file.has_value()) {
        // Only a missing page gets the notice page; a missing picture, script or style simply
        // fails.
        if (typeOfName(path) != "text/html") {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        reply(job, "text/html; charset=utf-8",
              notice(QStringLiteral("ページが見つかりません"),
                     QStringLiteral("「%1」はこのヘルプの中にありません。")
                         .arg(QString::fromStdString(path))));
        return;
    }
    // A FileError while reading the file becomes a notice page instead of a failed request; other
    // exceptions pass on.
    try {
        const std::size_t found = file.value();
        std::string bytes = m_help->readFile(found);
        const QByteArray type = contentType(m_help->fileName(found), bytes, m_help->charset());
        reply(job, type, QByteArray::fromStdString(bytes));
    } catch (const text::FileError& error) {
        reply(
            job, "text/html; charset=utf-8",
            notice(QStringLiteral("ページを表示できません"), QString::fromStdString(error.what())));
    }
}

}  // namespace corvinel::help::ui
