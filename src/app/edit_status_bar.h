#pragma once

#include <QStatusBar>

class QLabel;
class QLineEdit;

namespace corvinel::app {

// TBXStatusBar1: five panels; 1 the caption "編集中パス：", 2 the loaded
// page's name (double-click copies it), 3 the gesture trail, 4 "編集済み"
// while the project has unsaved changes.
class EditStatusBar final : public QStatusBar {
    Q_OBJECT

  public:
    explicit EditStatusBar(QWidget* parent = nullptr);

    void setEditingPage(const QString& pageName);
    void setModified(bool modified);
    QString modifiedText() const;
    // Panel 3: the gesture being made, empty between gestures.
    void setGestureText(const QString& text);
    QString gestureText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* m_gesture = nullptr;
    QLabel* m_modified = nullptr;
    QLineEdit* m_editingPage = nullptr;
};

}  // namespace corvinel::app
