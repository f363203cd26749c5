#pragma once

#include <QDialog>

namespace corvinel::app {

// TVarForm: the program's icon, name and version, the author's link and the
// acknowledgements of the libraries it uses. Every link opens in the browser.
class VersionDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit VersionDialog(QWidget* parent = nullptr);
};

}  // namespace corvinel::app
