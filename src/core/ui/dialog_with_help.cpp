#include "core/ui/dialog_with_help.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

QPushButton* DialogWithHelp::makeHelpButton(std::function<QString()> page) {
    auto* button = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    button->setAutoDefault(false);
    button->setAccessibleName(QStringLiteral("ヘルプ"));
    connect(button, &QPushButton::clicked, this,
            [this, page = std::move(page)] { emit helpRequested(page()); });
    return button;
}

std::optional<std::vector<std::string>> DialogWithHelp::storedTexts(
    std::initializer_list<TypedField> fields) {
    std::vector<std::string> texts;
    for (const TypedField& field : fields) {
        auto stored = text::ui::toSjis(field.text);
        if (!stored) {
            QMessageBox::warning(this, QStringLiteral("Corvinel"),
                                 QStringLiteral("「%1」にShift_JISで保存できない文字があります。")
                                     .arg(withoutMnemonic(field.label)));
            return std::nullopt;
        }
        texts.push_back(std::move(*stored));
    }
    return texts;
}

QLabel* labelFor(QWidget& field, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(&field);
    field.setAccessibleName(withoutMnemonic(caption));
    return label;
}

QString withoutMnemonic(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    caption.remove(QLatin1Char('&'));
    caption.remove(QRegularExpression(QStringLiteral("[：:]$")));
    return caption;
}

}  // namespace corvinel::core::ui
