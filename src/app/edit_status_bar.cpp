/*
 * Builds the status bar's five panels and keeps pointers to the three panels whose texts change.
 * The editing-page field is a read-only line edit. The bar's own event filter watches it, so a
 * double-click selects its whole text and copies it to the clipboard. The modified panel holds
 * text only while setModified(true) is in force, and modifiedText reads that text back.
 */
#include "app/edit_status_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace corvinel::app {

namespace {

// Each label gets an object name and an accessible name, so it can be found with findChild and
// read aloud by assistive tools.
QLabel* panelLabel(const QString& objectName, const QString& accessibleName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAccessibleName(accessibleName);
    return label;
}

}  // namespace

EditStatusBar::EditStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("TBXStatusBar1"));
    setAccessibleName(QStringLiteral("ステータスバー"));

    // Panel 0 is added without keeping a pointer, so nothing in this class sets its text.
    addWidget(panelLabel(QStringLiteral("StatusPanel0"), QStringLiteral("状態"), this));

    QLabel* caption =
        panelLabel(QStringLiteral("StatusPanel1"), QStringLiteral("編集中パス："), this);
    caption->setText(QStringLiteral("編集中パス："));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addWidget(caption);

    m_editingPage = new QLineEdit(this);
    m_editingPage->setObjectName(QStringLiteral("ActiveEditFileEditor"));
    m_editingPage->setReadOnly(true);
    m_editingPage->setToolTip(QStringLiteral("ダブルクリックで全体をコピーできます"));
    m_editingPage->setAccessibleName(QStringLiteral("編集中パス"));
    m_editingPage->installEventFilter(this);
    // The buddy ties the caption to the path field.
    caption->setBuddy(m_editingPage);
    // A stretch of 1 gives the path field the room the labels leave over.
    addWidget(m_editingPage, 1);

    m_gesture = panelLabel(QStringLiteral("StatusPanel3"), QStringLiteral("ジェスチャー"), this);
    addWidget(m_gesture);

    m_modified = panelLabel(QStringLiteral("StatusPanel4"), QStringLiteral("変更状態"), this);
    addWidget(m_modified);
}

void EditStatusBar::setEditingPage(const QString& pageName) {
    m_editingPage->setText(pageName);
}

void EditStatusBar::setModified(bool modified) {
    // When not modified the text is empty, so the panel shows nothing and modifiedText returns an
    // empty string.
    m_modified->setText(modified ? QStringLiteral("編集済み") : QString());
}

QString EditStatusBar::modifiedText() const {
    return m_modified->text();
}

void EditStatusBar::setGestureText(const QString& text) {
    m_gesture->setText(text);
}

QString EditStatusBar::gestureText() const {
    return m_gesture->text();
}

bool EditStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editingPage && event->type() == QEvent::MouseButtonDblClick) {
        m_editingPage->selectAll();
        QApplication::clipboard()->setText(m_editingPage->text());
        // Returning true consumes the double-click, so the line edit never handles it itself.
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
}

}  // namespace corvinel::app
