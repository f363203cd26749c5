/*
 * Saves and restores the main window's toolbars, dock panels and frame geometry in an INI file,
 * keyed by the component names listed here. Saving writes a placement for each toolbar and panel,
 * with the menu bar standing in for SpTBXToolbar1. It also writes the window rectangle and Qt's
 * own saveState as base64. Loading runs in a fixed order: Qt's state first, then the toolbar and
 * panel placements over it, then the window rectangle. The window is centred on screen when the
 * file or its window section is missing. Each read is given the widget's current placement along
 * with the file.
 */
#include "app/window_layout.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/toolbar_layout.h"
#include "text/ini_file.h"

namespace corvinel::app {

namespace {

// Toolbars and panels in component order.
constexpr std::array<const char*, 7> kToolbars = {"SpTBXToolbar1", "SpTBXToolbar5", "SpTBXToolbar7",
                                                  "SpTBXToolbar2", "SpTBXToolbar3", "SpTBXToolbar4",
                                                  "SpTBXToolbar6"};
// Panels are looked up as QDockWidget children by these names; a panel that is not found is
// skipped on load, on save and in the menu.
constexpr std::array<const char*, 2> kPanels = {"TBXDockablePanel1", "TBXDockablePanel2"};

// Toolbars inside a panel stay in it: their dock is the panel's own.
constexpr std::array<std::pair<std::string_view, const char*>, 4> kInnerDocks = {{
    {"SpTBXToolbar2", "SpTBXDock2"},
    {"SpTBXToolbar3", "SpTBXDock3"},
    {"SpTBXToolbar4", "SpTBXDock3"},
    {"SpTBXToolbar6", "SpTBXDock3"},
}};

// Pairs a component dock name with the Qt area it stands for. Each table maps each of the four
// areas once, so lookups in either direction are unambiguous within a table.
struct DockName {
    const char* name;
    Qt::DockWidgetArea area;
};
constexpr std::array<DockName, 4> kToolbarDocks = {{{"SpTBXDock1", Qt::TopDockWidgetArea},
                                                    {"SpTBXDock4", Qt::BottomDockWidgetArea},
                                                    {"SpTBXDock5", Qt::RightDockWidgetArea},
                                                    {"SpTBXDock6", Qt::LeftDockWidgetArea}}};
constexpr std::array<DockName, 4> kPanelDocks = {{{"SpTBXMultiDock1", Qt::LeftDockWidgetArea},
                                                  {"SpTBXMultiDock2", Qt::TopDockWidgetArea},
                                                  {"SpTBXMultiDock3", Qt::RightDockWidgetArea},
                                                  {"SpTBXMultiDock4", Qt::BottomDockWidgetArea}}};

// Returns the first name for the area, or an empty string for an area not in the table, such as
// NoDockWidgetArea.
std::string dockNameOf(const std::array<DockName, 4>& docks, Qt::DockWidgetArea area) {
    for (const DockName& dock : docks) {
        if (dock.area == area) {
            return dock.name;
        }
    }
    return {};
}

// Letter case matters, as for component names.
std::optional<Qt::DockWidgetArea> areaNamed(const std::string& name) {
    // Both tables are searched, so a name from either maps to its area; an unknown or empty name
    // gives nullopt.
    for (const auto* docks : {&kToolbarDocks, &kPanelDocks}) {
        for (const DockName& dock : *docks) {
            if (name == dock.name) {
                return dock.area;
            }
        }
    }
    return std::nullopt;
}

// Non-null only for the four toolbars that live inside a panel.
const char* innerDockOf(std::string_view toolbar) {
    for (const auto& [name, dock] : kInnerDocks) {
        if (name == toolbar) {
            return dock;
        }
    }
    return nullptr;
}

bool isHorizontal(Qt::DockWidgetArea area) {
    return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
}

// Row: the line of toolbars within the area; Pos: the place along it.
std::pair<int, int> rowAndPos(const QMainWindow& window, const QToolBar& toolbar) {
    // toolBarArea returns a Qt::ToolBarArea; the cast works because both enums give left, right,
    // top and bottom the same values.
    const auto area = static_cast<Qt::DockWidgetArea>(window.toolBarArea(&toolbar));
    const auto across = [area](const QWidget& w) { return isHorizontal(area) ? w.y() : w.x(); };
    const auto along = [area](const QWidget& w) { return isHorizontal(area) ? w.x() : w.y(); };
    std::vector<int> lines;
    // Rows are the distinct cross-axis coordinates of the docked, non-floating toolbars in the
    // same area.
    for (const QToolBar* other : window.findChildren<QToolBar*>()) {
        if (other->parentWidget() == &window && !other->isFloating() &&
            window.toolBarArea(other) == window.toolBarArea(&toolbar)) {
            lines.push_back(across(*other));
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // For example, top-area toolbars at y 0, 0 and 30 give the lines {0, 30}, so a toolbar at y 30
    // is row 1, and its x becomes Pos.
    const auto row = std::lower_bound(lines.begin(), lines.end(), across(toolbar)) - lines.begin();
    return {static_cast<int>(row), along(toolbar)};
}

core::ToolbarPlacement toolbarPlacement(const QMainWindow& window, const QWidget& bar,
                                        std::string_view name) {
    core::ToolbarPlacement placement;
    placement.Width = bar.width();
    placement.Height = bar.height();
    // The user's choice, not the moment's: the editor's toolbars are hidden
    // with their panel while no topic is open.
    placement.Visible = bar.isVisibleTo(bar.parentWidget());
    // The bar may be the menu bar, which is not a QToolBar; the cast then gives null, and the last
    // branch files it under the top toolbar dock.
    const auto* toolbar = qobject_cast<const QToolBar*>(&bar);
    // A toolbar inside a panel records only its panel's dock, with no row, position or float data.
    if (const char* inner = innerDockOf(name)) {
        placement.DockName = inner;
    } else if (toolbar && toolbar->isFloating()) {
        placement.Float = true;
        // A floating toolbar is a top-level window, so its geometry is in screen coordinates.
        placement.floatLeft = toolbar->geometry().x();
        placement.floatTop = toolbar->geometry().y();
        placement.FloatW = toolbar->width();
    } else if (toolbar) {
        placement.DockName =
            dockNameOf(kToolbarDocks, static_cast<Qt::DockWidgetArea>(window.toolBarArea(toolbar)));
        std::tie(placement.Row, placement.Pos) = rowAndPos(window, *toolbar);
    } else {
        placement.DockName = dockNameOf(kToolbarDocks, Qt::TopDockWidgetArea);  // the menu bar
    }
    return placement;
}

core::PanelPlacement panelPlacement(const QMainWindow& window, const QDockWidget& panel) {
    core::PanelPlacement placement;
    placement.Width = panel.width();
    placement.Height = panel.height();
    // SplitWidth and SplitHeight simply repeat the panel's current size.
    placement.SplitWidth = panel.width();
    placement.SplitHeight = panel.height();
    placement.Visible = panel.isVisibleTo(&window);
    placement.Float = panel.isFloating();
    if (placement.Float) {
        // The client area, as setGeometry takes it back.
        placement.floatLeft = panel.geometry().x();
        placement.floatTop = panel.geometry().y();
        placement.FloatW = panel.width();
        placement.FloatH = panel.height();
    } else {
        // dockWidgetArea takes a non-const pointer, hence the const_cast.
        const Qt::DockWidgetArea area = window.dockWidgetArea(const_cast<QDockWidget*>(&panel));
        placement.DockName = dockNameOf(kPanelDocks, area);
        // Pos is the offset along the area's edge: x for the top and bottom areas, y for the left
        // and right areas.
        placement.Pos = isHorizontal(area) ? panel.x() : panel.y();
    }
    return placement;
}

void placeToolbars(QMainWindow& window, const text::IniFile& file) {
    struct Docked {
        QToolBar* toolbar;
        Qt::DockWidgetArea area;
        int row;
        int pos;
    };
    std::vector<Docked> docked;
    for (const char* name : kToolbars) {
        auto* toolbar = window.findChild<QToolBar*>(QString::fromLatin1(name));
        if (!toolbar) {
            continue;  // the menu bar keeps its place: the keyboard reaches everything there
        }
        const auto placement =
            core::readToolbarPlacement(file, name, toolbarPlacement(window, *toolbar, name));
        if (innerDockOf(name)) {
            // stays in its panel
        } else if (placement.Float) {
            // Qt floats a toolbar only by dragging or from the frame's state:
            // one floating there goes to its place, a docked one stays put.
            if (toolbar->isFloating()) {
                toolbar->move(placement.floatLeft, placement.floatTop);
            }
        } else if (const auto area = areaNamed(placement.DockName)) {
            // A placement whose dock name matches no area is neither docked nor floated; only its
            // visibility is applied.
            docked.push_back({toolbar, *area, placement.Row, placement.Pos});
        }
        toolbar->setVisible(placement.Visible);
    }
    // stable_sort keeps the kToolbars order among toolbars with the same area, row and pos.
    std::stable_sort(docked.begin(), docked.end(), [](const Docked& a, const Docked& b) {
        return std::tie(a.area, a.row, a.pos) < std::tie(b.area, b.row, b.pos);
    });
    // Re-adding in row order rebuilds each area's lines.
    for (std::size_t i = 0; i < docked.size(); ++i) {
        const Docked& entry = docked[i];
        // A break goes between consecutive toolbars of one area only when the row changes, and the
        // first toolbar of an area needs none. For example, top rows 0, 0, 1 add one break, before
        // the third toolbar.
        const bool newLine =
            i > 0 && docked[i - 1].area == entry.area && docked[i - 1].row != entry.row;
        if (newLine) {
            window.addToolBarBreak(static_cast<Qt::ToolBarArea>(entry.area));
        }
        // addToolBar moves a toolbar the window already holds to the end of the given area.
        window.addToolBar(static_cast<Qt::ToolBarArea>(entry.area), entry.toolbar);
    }
}

void placePanels(QMainWindow& window, const text::IniFile& file) {
    for (const char* name : kPanels) {
        auto* panel = window.findChild<QDockWidget*>(QString::fromLatin1(name));
        if (!panel) {
            continue;
        }
        const auto placement = core::readPanelPlacement(file, name, panelPlacement(window, *panel));
        // A floating placement, or a dock name that matches no area, makes the panel float at its
        // stored rectangle.
        const auto area = placement.Float ? std::nullopt : areaNamed(placement.DockName);
        if (area) {
            window.addDockWidget(*area, panel);
            // setFloating(false) comes after addDockWidget so that a panel which was floating is
            // docked into the area just set.
            panel->setFloating(false);
            if (isHorizontal(*area)) {
                // Only the cross-axis size is set: height for the top and bottom areas, width for
                // the left and right areas.
                window.resizeDocks({panel}, {placement.Height}, Qt::Vertical);
            } else {
                window.resizeDocks({panel}, {placement.Width}, Qt::Horizontal);
            }
        } else {
            panel->setFloating(true);
            panel->setGeometry(placement.floatLeft, placement.floatTop, placement.FloatW,
                               placement.FloatH);
        }
        panel->setVisible(placement.Visible);
    }
}

// Qt's own record of the frame, kept beside the places above: only from it
// does a floating toolbar come back floating. The places above win where
// both speak.
constexpr const char* kFrameStateSection = "Corvinel";
constexpr const char* kFrameStateKey = "FrameState";

void restoreFrameState(QMainWindow& window, const text::IniFile& file) {
    // An empty or absent value skips restoreState and leaves the built-in layout.
    const std::string state = file.readString(kFrameStateSection, kFrameStateKey, "");
    if (!state.empty()) {
        // The result of restoreState is ignored; the placements read next are applied either way.
        window.restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
    }
}

// Compares section names without regard to letter case, unlike areaNamed.
bool hasSection(const text::IniFile& file, std::string_view name) {
    return std::ranges::any_of(file.sections(), [name](const text::IniFile::Section& section) {
        return QString::fromStdString(section.name)
                   .compare(QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
                            Qt::CaseInsensitive) == 0;
    });
}

// A first start opens in the middle of the screen, never larger than it.
void centreOnScreen(QMainWindow& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // The window keeps its size if it fits within nine tenths of the available area in each
    // dimension. For example, 1600x1000 on a 1920x1040 area becomes 1600x936.
    const QSize size = window.size().boundedTo(available.size() * 9 / 10);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

core::WindowPlacement windowPlacement(const QMainWindow& window) {
    const QRect frame = window.geometry();
    // geometry() is the client area, without the window frame.
    return {frame.top(), frame.left(), frame.width(), frame.height()};
}

}  // namespace

void loadWindowLayout(QMainWindow& window, const std::filesystem::path& file) {
    std::error_code error;
    // An error while checking whether the file exists counts as no file: the window is centred and
    // nothing else is restored.
    if (!std::filesystem::exists(file, error)) {
        centreOnScreen(window);
        return;
    }
    const text::IniFile layout = text::IniFile::load(file);
    // Qt's state is restored first, so the explicit placements override it wherever both describe
    // a widget.
    restoreFrameState(window, layout);
    placeToolbars(window, layout);
    placePanels(window, layout);
    // Toolbars and panels are placed even when the window section is missing; only the geometry
    // falls back to centring.
    if (!hasSection(layout, core::kWindowSection)) {
        centreOnScreen(window);
        return;
    }
    const auto place = core::readWindowPlacement(layout, windowPlacement(window));
    window.setGeometry(place.Left, place.Top, place.Width, place.Height);
}

void saveWindowLayout(const QMainWindow& window, const std::filesystem::path& file) {
    // Starting from the file's present contents keeps any other entries it holds when it is saved
    // again.
    text::IniFile layout = text::IniFile::load(file);
    for (const char* name : kToolbars) {
        // SpTBXToolbar1 is saved from the menu bar, while loading leaves the menu bar where it is.
        const QWidget* bar = std::string_view(name) == "SpTBXToolbar1"
                                 ? static_cast<const QWidget*>(window.menuBar())
                                 : window.findChild<QToolBar*>(QString::fromLatin1(name));
        if (bar) {
            core::writeToolbarPlacement(layout, name, toolbarPlacement(window, *bar, name));
        }
    }
    for (const char* name : kPanels) {
        if (const auto* panel = window.findChild<QDockWidget*>(QString::fromLatin1(name))) {
            core::writePanelPlacement(layout, name, panelPlacement(window, *panel));
        }
    }
    core::writeWindowPlacement(layout, windowPlacement(window));
    layout.writeString(kFrameStateSection, kFrameStateKey,
                       window.saveState().toBase64().toStdString());
    layout.save(file);
}

QMenu* toolbarAndPanelMenu(QMainWindow& window) {
    auto* menu = new QMenu(&window);
    // Panels come first, then a separator, then the toolbars, each through its own toggle action;
    // the window owns the menu.
    for (const char* name : kPanels) {
        if (auto* panel = window.findChild<QDockWidget*>(QString::fromLatin1(name))) {
            menu->addAction(panel->toggleViewAction());
        }
    }
    menu->addSeparator();
    for (const char* name : kToolbars) {
        if (auto* toolbar = window.findChild<QToolBar*>(QString::fromLatin1(name))) {
            // A hidden panel unchecks its toolbars' entries; the user's choice stands.
            QAction* toggle = toolbar->toggleViewAction();
            // The checked state comes from visibility relative to the parent, so it ignores
            // whether the parent itself is shown.
            toggle->setChecked(toolbar->isVisibleTo(toolbar->parentWidget()));
            menu->addAction(toggle);
        }
    }
    return menu;
}

}  // namespace corvinel::app
