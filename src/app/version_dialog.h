#pragma once

#include <QDialog>

class QUrl;

namespace corvinel::app {

// TVarForm: the program's icon, name and version, the link to its page and
// the acknowledgements of the libraries it uses. Every link opens in the
// desktop's browser or viewer.
class VersionDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit VersionDialog(const QUrl& programPage, QWidget* parent = nullptr);
};

}  // namespace corvinel::app
