/*
 * Runs capture mode. start hides the main window when there is a tray and NoEndCapture is off,
 * grabs the Print Screen hot keys and shows a tray icon, or, with no tray, puts the popup's items
 * in a fallback menu. It then makes the first capture Capinfo names. Popup items and hot keys all
 * lead to capture, which takes a picture by kind and opens CaptureDialog, running end first unless
 * NoEndCapture is set. m_active guards start and end against repeats, and m_capturing guards
 * against a second capture while one is open. m_quitOnLastWindowClosed keeps the application
 * setting while the window hides, and end or the destructor puts it back.
 */
#include "tools/ui/capture_tool.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSystemTrayIcon>
#include <QTimer>

#include "tools/ui/capture_dialog.h"
#include "tools/ui/control_picker.h"
#include "tools/ui/desktop_windows.h"
#include "tools/ui/hot_keys.h"
#include "tools/ui/rectangle_overlay.h"

namespace corvinel::tools::ui {

namespace {

// One key for all four hot keys; only the modifiers tell them apart.
constexpr std::uint32_t kPrintKeysym = 0xff61;
// Time for a closing menu, a released key or a hidden window to leave the screen.
constexpr int kSettleMilliseconds = 100;

// Runs a local event loop for the given time so pending hides and repaints can happen; user input
// is held off so nothing is started during the wait.
void pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// Parented to the main window, so the tool is destroyed along with it.
CaptureTool::CaptureTool(Places places, const core::AppSettings& settings,
                         ProjectFolder projectFolder, core::ui::UserPrompts& prompts,
                         QIcon trayPicture, PrepareDialog prepare)
    : QObject(&places.window),
      m_places(places),
      m_settings(settings),
      m_projectFolder(std::move(projectFolder)),
      m_prompts(prompts),
      m_trayPicture(std::move(trayPicture)),
      m_prepare(std::move(prepare)),
      m_desktop(makeDesktopWindows()) {
    // Built once and shared: the tray uses it as its context menu, and offerInMenu puts its
    // actions into the fallback menu.
    m_popup = new QMenu(&places.window);
    m_popup->setObjectName(QStringLiteral("CapturePopup"));
    m_popup->setAccessibleName(QStringLiteral("キャプチャーツール"));
    addPopupItem("AllCapture", QStringLiteral("全画面キャプチャ(Ctrl+PrintScreen)"),
                 CaptureKind::FullScreen);
    addPopupItem("WndCapture",
                 QStringLiteral("アクティブウインドウキャプチャ(PrintScreen)"
                                "(ホットキーで実行しないと失敗します)"),
                 CaptureKind::ActiveWindow);
    // From a menu the active window is the menu's own: only the key can say which.
    m_popup->actions().back()->setEnabled(false);
    addPopupItem("BoxCapture", QStringLiteral("矩形キャプチャ(Alt+PrintScreen)"),
                 CaptureKind::Rectangle);
    addPopupItem("ControlCapture", QStringLiteral("コントロールキャプチャ(Shift+PrintScreen)"),
                 CaptureKind::Control);
    m_popup->addSeparator();
    QAction* endItem = m_popup->addAction(QStringLiteral("キャプチャ中止"));
    endItem->setObjectName(QStringLiteral("CaptureEnd"));
    connect(endItem, &QAction::triggered, this, &CaptureTool::end);
    // A separator of the tool's own, placed after the items in the fallback menu and removed along
    // with them.
    m_menuEnd = new QAction(this);
    m_menuEnd->setSeparator(true);

    // Hot keys exist only in an X11 session; elsewhere m_hotKeys stays null and grabHotKeys tells
    // the user once.
    if (const auto x11 = X11Desktop::ofSession()) {
        m_hotKeys = new GlobalHotKeys(*x11, this);
        connect(m_hotKeys, &GlobalHotKeys::pressed, this, &CaptureTool::hotKeyPressed);
    }
}

// The quit setting is put back only if start changed it and end has not already restored it.
CaptureTool::~CaptureTool() {
    if (m_hotKeys != nullptr) {
        m_hotKeys->release();
    }
    if (m_quitOnLastWindowClosed) {
        QApplication::setQuitOnLastWindowClosed(*m_quitOnLastWindowClosed);
    }
}

void CaptureTool::addPopupItem(const char* objectName, const QString& caption, CaptureKind kind) {
    QAction* item = m_popup->addAction(caption);
    item->setObjectName(QString::fromLatin1(objectName));
    connect(item, &QAction::triggered, this, [this, kind] { capture(kind); });
}

// A second start while active does nothing.
void CaptureTool::start() {
    if (m_active) {
        return;
    }
    m_active = true;
    const bool tray = QSystemTrayIcon::isSystemTrayAvailable();
    // Without a notification area the window is the only way back.
    const bool hide = tray && !m_settings.NoEndCapture;
    if (hide) {
        // With the default setting, hiding the last visible window would quit the application, so
        // it is turned off here and the old value is kept for end.
        m_quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        m_places.window.hide();
    }
    grabHotKeys();
    if (tray) {
        showTray();
    } else {
        offerInMenu();
    }
    // Capinfo is cast straight to CaptureStart, so its stored numbers follow that enum's order.
    const auto first = static_cast<core::CaptureStart>(m_settings.Capinfo);
    if (hide && first != core::CaptureStart::TrayIconOnly) {
        pause(kSettleMilliseconds);  // the window leaves the screen first
    }
    captureFirst(first);
}

void CaptureTool::captureFirst(core::CaptureStart first) {
    switch (first) {
        case core::CaptureStart::FullScreen:
            capture(CaptureKind::FullScreen);
            break;
        case core::CaptureStart::ActiveWindow:
            capture(CaptureKind::ActiveWindow);
            break;
        case core::CaptureStart::Rectangle:
            capture(CaptureKind::Rectangle);
            break;
        case core::CaptureStart::Control:
            capture(CaptureKind::Control);
            break;
        case core::CaptureStart::TrayIconOnly:
            break;
    }
}

// Clears the held keys so heldHotKeys is empty while inactive, and clears the minimized flag
// before show so the window comes back in its normal state.
void CaptureTool::end() {
    if (!m_active) {
        return;
    }
    m_active = false;
    if (m_hotKeys != nullptr) {
        m_hotKeys->release();
    }
    m_heldKeys.clear();
    if (m_tray != nullptr) {
        m_tray->hide();
    }
    withdrawFromMenu();
    QWidget& window = m_places.window;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    if (m_quitOnLastWindowClosed) {
        QApplication::setQuitOnLastWindowClosed(*m_quitOnLastWindowClosed);
        m_quitOnLastWindowClosed.reset();
    }
}

void CaptureTool::showTray() {
    // The icon is made on the first start and reused afterwards, only shown and hidden.
    if (m_tray == nullptr) {
        m_tray = new QSystemTrayIcon(m_trayPicture, this);
        m_tray->setToolTip(QStringLiteral("Corvinelキャプチャーツール"));
        m_tray->setContextMenu(m_popup);  // the right button
        connect(m_tray, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // A left click opens the same popup at the pointer, since only the right
                    // button gets the context menu.
                    if (reason == QSystemTrayIcon::Trigger) {
                        m_popup->popup(QCursor::pos());
                    }
                });
    }
    m_tray->show();
}

// Puts the popup's actions, then the separator, just below fallbackAfter. If fallbackAfter is
// missing or is the last entry, QList::value gives nullptr, and the items go at the end.
void CaptureTool::offerInMenu() {
    QMenu& menu = m_places.fallbackMenu;
    const QList<QAction*> entries = menu.actions();
    const qsizetype after = entries.indexOf(m_places.fallbackAfter);
    QAction* before = after >= 0 ? entries.value(after + 1) : nullptr;
    menu.insertActions(before, m_popup->actions());
    menu.insertAction(before, m_menuEnd);
}

// Actions are only removed from the menu, not deleted; the popup keeps them for the next start.
void CaptureTool::withdrawFromMenu() {
    for (QAction* item : m_popup->actions()) {
        m_places.fallbackMenu.removeAction(item);
    }
    m_places.fallbackMenu.removeAction(m_menuEnd);
}

// m_heldKeys gets what grab returns, so it may hold fewer than the four ids asked for.
void CaptureTool::grabHotKeys() {
    if (m_hotKeys == nullptr) {
        if (!m_toldNoHotKeys) {
            m_toldNoHotKeys = true;
            m_prompts.showMessage(QStringLiteral(
                "この画面環境はX11ではないため、PrintScreenキーでのキャプチャは使えません。"
                "キャプチャはメニューから行ってください。"));
        }
        return;
    }
    m_heldKeys = m_hotKeys->grab({{kFullScreenKey, kPrintKeysym, Qt::ControlModifier},
                                  {kActiveWindowKey, kPrintKeysym, Qt::NoModifier},
                                  {kRectangleKey, kPrintKeysym, Qt::AltModifier},
                                  {kControlKey, kPrintKeysym, Qt::ShiftModifier}});
}

// Ids other than the four are ignored.
void CaptureTool::hotKeyPressed(int id) {
    switch (id) {
        case kFullScreenKey:
            capture(CaptureKind::FullScreen);
            break;
        case kActiveWindowKey:
            capture(CaptureKind::ActiveWindow);
            break;
        case kRectangleKey:
            capture(CaptureKind::Rectangle);
            break;
        case kControlKey:
            capture(CaptureKind::Control);
            break;
        default:
            break;
    }
}

// m_capturing stays true for the whole call, and the rollback resets it on every return, so a hot
// key pressed during the overlay, the picker or the dialog does nothing.
void CaptureTool::capture(CaptureKind kind) {
    if (m_capturing) {
        return;
    }
    const QScopedValueRollback busy(m_capturing, true);
    auto picture = take(kind);
    if (!picture) {
        return;
    }
    // The dialog gets the folder function itself, so the folder is looked up only when a file is
    // written.
    CaptureDialog dialog(std::move(*picture), m_projectFolder, &m_places.window);
    m_prepare(dialog);
    // The tool ends before the dialog opens, so the window comes back while the dialog shows; with
    // NoEndCapture it stays active for more captures afterwards.
    if (!m_settings.NoEndCapture) {
        end();
    }
    dialog.exec();
}

// A null grab means this platform gave no picture; the error is shown here so callers only see
// nullopt.
std::optional<QImage> CaptureTool::screen() {
    QImage picture = grabFullScreen();
    if (picture.isNull()) {
        m_prompts.showError(QStringLiteral("この画面環境では画面を取り込めません。"));
        return std::nullopt;
    }
    return picture;
}

std::optional<QImage> CaptureTool::take(CaptureKind kind) {
    switch (kind) {
        case CaptureKind::FullScreen:
            return screen();
        case CaptureKind::ActiveWindow: {
            // No window in front: an empty picture, as the dialog shows it.
            const auto window = m_desktop->activeWindow();
            return window ? grabScreenArea(window->frame) : QImage();
        }
        case CaptureKind::Rectangle: {
            pause(kSettleMilliseconds);
            auto whole = screen();
            if (!whole) {
                return std::nullopt;
            }
            // The overlay shows the frozen screen picture and the area is cut from that same
            // picture, so the result matches what was seen.
            RectangleOverlay overlay(*whole);
            // Closing the overlay must not quit the application while the main window is hidden.
            overlay.setAttribute(Qt::WA_QuitOnClose, false);
            if (overlay.exec() != QDialog::Accepted) {
                return std::nullopt;
            }
            const PixelRect area = overlay.area();
            // QImage::copy of an empty area would copy everything.
            return area.empty() ? QImage()
                                : whole->copy(area.left, area.top, area.width, area.height);
        }
        case CaptureKind::Control: {
            ControlPickerDialog picker(*m_desktop, &m_places.window);
            m_prepare(picker);
            if (picker.exec() != QDialog::Accepted || !picker.picked()) {
                return std::nullopt;
            }
            // Gives the picker dialog, which finish has hidden, time to leave the screen before
            // the window's frame is grabbed.
            pause(kSettleMilliseconds);
            return grabScreenArea(picker.picked()->frame);
        }
    }
    // Reached only for a value outside the four kinds.
    return std::nullopt;
}

}  // namespace corvinel::tools::ui
