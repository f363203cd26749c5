#pragma once

#include <QString>

class QCoreApplication;

namespace corvinel::app {

// Installs Qt's own Japanese words (dialog and panel buttons) from the
// folder, Qt's translations by default. Without the file Qt's words stay
// English and false comes back.
bool installQtWords(QCoreApplication& application, const QString& folder = {});

}  // namespace corvinel::app
