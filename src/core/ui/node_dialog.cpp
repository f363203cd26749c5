/*
 * Builds the dialog for creating a header or topic and for editing a node. A private constructor
 * lays out the fields and buttons; the public ones delegate to it, then fill in a proposal or the
 * node's stored fields. Each change to the title or keyword re-checks whether the action buttons
 * may be enabled. accept converts the four texts to Shift_JIS and gathers them, with the picture
 * index and both check boxes, into m_fields.
 */
#include "core/ui/node_dialog.h"

#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/image_index_box.h"
#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

namespace {

using text::ui::fromSjis;

}  // namespace

NodeDialog::NodeDialog(const QString& caption, QWidget* parent) : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TNewTopicForm"));
    setWindowTitle(caption);

    auto* required = new QGroupBox(QStringLiteral("必須項目"), this);
    m_topicEdit = named(new QLineEdit(required), "TopicEdit");
    m_keyEdit = named(new QLineEdit(required), "KeyEdit");
    auto* requiredLayout = new QFormLayout(required);
    // The required fields' labels are bold, taken from the dialog's own font so size and family
    // match.
    QFont bold = font();
    bold.setBold(true);
    for (auto [field, caption] : {std::pair{m_topicEdit, QStringLiteral("トピックタイトル")},
                                  std::pair{m_keyEdit, QStringLiteral("キーワード")}}) {
        QLabel* label = labelFor(*field, caption, required);
        label->setFont(bold);
        requiredLayout->addRow(label, field);
    }

    auto* other = new QGroupBox(QStringLiteral("その他"), this);
    m_contextEdit = named(new QLineEdit(other), "ContextEdit");
    m_contextNumEdit = named(new QLineEdit(other), "ContextNumEdit");
    m_imageBox = new ImageIndexBox(other);
    m_imageBox->setObjectName(QStringLiteral("SpTBXComboBox1"));
    m_bookEdit = new QCheckBox(QStringLiteral("ヘッダアイテムのHTMLを編集可能にする"), other);
    m_bookEdit->setObjectName(QStringLiteral("BookEdit"));
    // Left disabled here; each public constructor enables it from the proposal or the node's
    // record.
    m_bookEdit->setEnabled(false);
    m_noWysiwyg = new QCheckBox(QStringLiteral("WYSIWYGエディタを利用しない"), other);
    m_noWysiwyg->setObjectName(QStringLiteral("NoWYSIWYG"));
    auto* otherLayout = new QFormLayout(other);
    otherLayout->addRow(labelFor(*m_contextEdit, QStringLiteral("コンテキストID"), other),
                        m_contextEdit);
    otherLayout->addRow(labelFor(*m_contextNumEdit, QStringLiteral("コンテキスト番号"), other),
                        m_contextNumEdit);
    otherLayout->addRow(labelFor(*m_imageBox, QStringLiteral("イメージインデックス"), other),
                        m_imageBox);
    otherLayout->addRow(m_bookEdit);
    otherLayout->addRow(m_noWysiwyg);

    m_sameLevelButton = captionButton("SpTBXButton1", QStringLiteral("同一レベルに作る(&O)"), this);
    m_childButton = captionButton("SpTBXButton4", QStringLiteral("子として作る(&C)"), this);
    m_cancelButton = captionButton("SpTBXButton2", QStringLiteral("キャンセル"), this);
    // makeHelpButton names its button SpTBXButton1, the name the same-level button already has, so
    // the help button is renamed.
    QPushButton* help = makeHelpButton([] { return kNodeDialogHelp; });
    help->setObjectName(QStringLiteral("SpTBXButton3"));
    m_sameLevelButton->setDefault(true);
    // Both create buttons close through closeWith, which records which one was pressed before
    // accepting.
    connect(m_sameLevelButton, &QPushButton::clicked, this, [this] { closeWith(false); });
    connect(m_childButton, &QPushButton::clicked, this, [this] { closeWith(true); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_sameLevelButton);
    buttons->addWidget(m_childButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(required);
    layout->addWidget(other);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The keyword follows the title, also when the program sets the title.
    connect(m_topicEdit, &QLineEdit::textChanged, m_keyEdit, &QLineEdit::setText);
    connect(m_topicEdit, &QLineEdit::textChanged, this, &NodeDialog::updateButtons);
    connect(m_keyEdit, &QLineEdit::textChanged, this, &NodeDialog::updateButtons);
    // Called once, so that the create buttons start disabled while both fields are empty.
    updateButtons();
}

NodeDialog::NodeDialog(TopicKind kind, const NewNodeProposal& proposal, QWidget* parent)
    : NodeDialog(kind == kHeader ? QStringLiteral("新規ヘッダ") : QStringLiteral("新規トピック"),
                 parent) {
    // Title and keyword stay empty, so the create buttons remain disabled until a title is typed.
    m_contextEdit->setText(fromSjis(proposal.Context));
    m_contextNumEdit->setText(fromSjis(proposal.ContextNumber));
    m_imageBox->setCurrentIndex(proposal.ImageIndex);
    m_bookEdit->setEnabled(proposal.bookEditEnabled);
}

NodeDialog::NodeDialog(const NodeProperties& properties, QWidget* parent)
    : NodeDialog(QStringLiteral("編集"), parent) {
    // The same-level button is only hidden. The child button, relabelled OK and made default,
    // closes the edit, so asChild is true after an edit.
    m_sameLevelButton->hide();
    m_childButton->setText(QStringLiteral("OK(&O)"));
    // captionButton had set the accessible name from the old caption, so it is replaced to match
    // the new one.
    m_childButton->setAccessibleName(QStringLiteral("OK"));
    m_childButton->setDefault(true);
    const NodeFields& f = properties.fields;
    m_imageBox->setCurrentIndex(f.ImageIndex);
    m_noWysiwyg->setChecked(f.NoWYSIWYG);
    m_bookEdit->setEnabled(properties.bookEditEnabled);
    m_bookEdit->setChecked(f.BookEdit);
    // The title must come before the keyword: setting the title also copies it into the keyword,
    // which the next line then overwrites with the stored one.
    m_topicEdit->setText(fromSjis(f.Name));
    m_keyEdit->setText(fromSjis(f.KeyWord));
    m_contextEdit->setText(fromSjis(f.Context));
    m_contextNumEdit->setText(fromSjis(f.ContextNumber));
}

void NodeDialog::updateButtons() {
    // Both texts must be non-empty; a keyword cleared by hand disables the buttons even while a
    // title is present.
    const bool filled = !m_topicEdit->text().isEmpty() && !m_keyEdit->text().isEmpty();
    m_sameLevelButton->setEnabled(filled);
    m_childButton->setEnabled(filled);
}

void NodeDialog::closeWith(bool asChild) {
    // Set before accept; if accept refuses a text, the dialog stays open and the next button press
    // sets the flag again.
    m_asChild = asChild;
    accept();
}

void NodeDialog::accept() {
    const auto texts =
        storedTexts({{QStringLiteral("トピックタイトル"), m_topicEdit->text()},
                     {QStringLiteral("キーワード"), m_keyEdit->text()},
                     {QStringLiteral("コンテキストID"), m_contextEdit->text()},
                     {QStringLiteral("コンテキスト番号"), m_contextNumEdit->text()}});
    if (!texts) {
        return;
    }
    // The braces fill NodeFields in member order: the four converted texts, then the picture
    // index, the WYSIWYG box and the BookEdit box, which is read even while disabled.
    m_fields = {(*texts)[0],
                (*texts)[1],
                (*texts)[2],
                (*texts)[3],
                m_imageBox->currentIndex(),
                m_noWysiwyg->isChecked(),
                m_bookEdit->isChecked()};
    QDialog::accept();
}

}  // namespace corvinel::core::ui
