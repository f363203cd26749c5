/*
 * Builds the version dialog entirely in its constructor. A header holds the application's window
 * icon, its name, the compiled-in version and a link to the given program page. Below it come a
 * scrolling list of libraries with their licences and links, and an OK button that accepts the
 * dialog. Every widget is parented to the dialog or to the scroll area's content, so Qt deletes
 * them together with the dialog.
 */
#include "app/version_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <array>

namespace corvinel::app {

namespace {

// The libraries the program runs on, with their licences.
struct Acknowledgement {
    const char* name;
    const char* licence;
    const char* url;
};

// The size of 3 fixes the number of entries; each entry adds one name line and one link line.
constexpr std::array<Acknowledgement, 3> kAcknowledgements = {{
    {"Qt 6", "GNU LGPL v3", "https://www.qt.io/"},
    {"GNU C Library (iconv)", "GNU LGPL v2.1", "https://www.gnu.org/software/libc/"},
    {"Adwaita icon theme", "CC BY-SA 3.0 / GNU LGPL v3",
     "https://gitlab.gnome.org/GNOME/adwaita-icon-theme"},
}};

QLabel* linkLabel(const QString& url, QWidget* parent) {
    // The URL is HTML-escaped before it fills both the href and the visible text, so characters
    // such as & or < do not break the markup.
    auto* label =
        new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    // With external links enabled, a click is passed to the desktop's handler instead of only
    // emitting linkActivated.
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setAccessibleName(url);
    return label;
}

QWidget* acknowledgements(QWidget* parent) {
    // The list is created without a parent; setWidget below makes the scroll area its owner.
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    for (const Acknowledgement& library : kAcknowledgements) {
        auto* name = new QLabel(QStringLiteral("%1 — %2").arg(QString::fromUtf8(library.name),
                                                              QString::fromUtf8(library.licence)),
                                list);
        layout->addWidget(name);
        layout->addWidget(linkLabel(QString::fromLatin1(library.url), list));
    }
    layout->addStretch();
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setAccessibleName(QStringLiteral("謝辞"));
    scroll->setWidget(list);
    // A resizable widget keeps the list as wide as the viewport, and the minimum height leaves
    // room for several lines before scrolling.
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(120);
    return scroll;
}

}  // namespace

VersionDialog::VersionDialog(const QUrl& programPage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVarForm"));
    setWindowTitle(QStringLiteral("バージョン情報"));

    auto* icon = new QLabel(this);
    const int side = 48;
    // Uses whatever window icon the application has set, scaled to 48 by 48.
    icon->setPixmap(QApplication::windowIcon().pixmap(side, side));
    auto* name = new QLabel(QStringLiteral("<b>Corvinel</b>"), this);
    auto* version = new QLabel(QStringLiteral("Version " CORVINEL_VERSION), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    auto* titles = new QVBoxLayout;
    titles->addWidget(name);
    titles->addWidget(version);
    titles->addWidget(linkLabel(programPage.toString(), this));
    auto* head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addLayout(titles, 1);

    auto* thanks = new QLabel(QStringLiteral("このソフトは次のライブラリを利用しています。"), this);
    thanks->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK(&O)"), this);
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(thanks);
    // A stretch factor of 1 gives the acknowledgements all the spare height when the dialog grows.
    layout->addWidget(acknowledgements(this), 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setMinimumWidth(420);
}

}  // namespace corvinel::app
