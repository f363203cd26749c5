/*
 * Computes the enable states the idle update applies, plus the heading box's state, from a
 * snapshot of project and editor inputs. StateList collects the entries in the order they are set.
 * With no project file, the project, node, build and editor commands are all disabled. Otherwise
 * compile is enabled, run and the API tester share one derived state, node commands follow the
 * selection, and the editor rules set the rest. firstEnabledCommandFor separately resolves a key
 * press to a command.
 */
#include "core/command_states.h"

#include <array>

namespace corvinel::core {

namespace {

using enum CommandId;

// The text-edit commands, disabled together whenever the editor offers nothing to edit.
constexpr std::array kTextEditGroup = {aacUndo,   aacRedo,      aacCopy, aacCut,      aacPaste,
                                       aacDelete, aacSelectAll, aacFind, aacFindNext, aacRep};

// aaUnIndent last: the editor rules treat it apart.
constexpr std::array kTagGroup = {aaLink,    aaImage,     aaLine,      aaBookMark,   aaEditFont,
                                  aaBold,    aaItalic,    aaUnderLine, aaStrikOut,   aaList,
                                  aaNumList, aaCustomTag, aaLeftYose,  aaCenterYose, aaRightYose,
                                  aaIndent,  aaUnIndent};

// Commands that need only an open project: enabled exactly when the project file exists.
constexpr std::array kNeedProject = {aacCapture,   aaContextIDMap, aaSettingProject,
                                     aaChangeSkin, aacSaveProject, aacExport,
                                     aacNewTopic,  aacNewHeader,   aacCheckProject};

// Commands that act on a tree node: they also need a selected node.
constexpr std::array kNeedNode = {aacDelTopic, aaEditTopic, aaUp, aaDown, aaRight, aaLeft};

// Appends each state as it is set. take() moves the result out, so a StateList is used for one
// computation.
class StateList {
  public:
    void set(CommandId id, bool enabled) { m_states.commands.push_back({id, enabled}); }
    template <typename Ids>
    void setAll(const Ids& ids, bool enabled) {
        for (CommandId id : ids) {
            set(id, enabled);
        }
    }
    void setHeadingBox(bool enabled) { m_states.headingBox = enabled; }
    IdleStates take() { return std::move(m_states); }

  private:
    IdleStates m_states;
};

// Turns off every editor-dependent command and the heading box, both when the project is missing
// and when the editor cannot act.
void disableEditorCommands(StateList& states) {
    states.setAll(std::array{aacSourceEdit, aaDeleteFormat, aacInsertTable}, false);
    states.setHeadingBox(false);
    states.setAll(kTagGroup, false);
    states.setAll(kTextEditGroup, false);
}

void editorCommandStates(const EditorCommandInputs& editor, StateList& states) {
    const bool editTab = editor.activeTab == EditorTab::Edit;
    const bool sourceTab = editor.activeTab == EditorTab::Source;
    // The editor commands work only while the panel is visible, the Edit or Source tab is active
    // (Preview disables them), and the edit browser holds a document.
    if (!editor.panelVisible || !(editTab || sourceTab) || !editor.editBrowserHasDocument) {
        disableEditorCommands(states);
        return;
    }
    states.set(aacSourceEdit, true);
    states.set(aacInsertTable, true);
    // Enables every tag but the last, aaUnIndent. aaUnIndent is set on the next line together with
    // aaDeleteFormat and follows the Edit tab alone.
    states.setAll(std::span(kTagGroup).first(kTagGroup.size() - 1), true);
    states.setAll(std::array{aaUnIndent, aaDeleteFormat}, editTab);
    states.setHeadingBox(editTab);
    states.set(aacUndo, editor.canUndo);
    states.set(aacRedo, editor.canRedo);
    states.set(aacPaste, editor.canPaste);
    // The source pane can always copy, cut, delete and select.
    states.set(aacCopy, sourceTab || editor.canCopy);
    states.set(aacCut, sourceTab || editor.canCut);
    states.set(aacDelete, sourceTab || editor.canDelete);
    states.set(aacSelectAll, sourceTab || editor.canSelectAll);
    // Find and replace are always available here. Find-next needs a find dialog to exist.
    states.set(aacFind, true);
    states.set(aacRep, true);
    states.set(aacFindNext, editor.findDialogExists);
}

}  // namespace

// Scans the span in order. A pressed shortcut that isNone() matches nothing. Example: if the span
// follows table order, aaContextIDMap comes before aacCompile, so F8 runs the context-ID editor
// when both are enabled and compile when only compile is.
std::optional<std::size_t> firstEnabledCommandFor(std::span<const CommandKeyState> commands,
                                                  const Shortcut& pressed) {
    if (pressed.isNone()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].enabled && commands[i].shortcut == pressed) {
            return i;
        }
    }
    return std::nullopt;
}

IdleStates commandStates(const CommandStateInputs& inputs) {
    StateList states;
    // Without a project file, the run state is not consulted: run and the API tester are disabled
    // outright.
    if (!inputs.projectFileExists) {
        states.setAll(kNeedProject, false);
        states.setAll(kNeedNode, false);
        states.setAll(std::array{aacCompile, aacRun, aacHTMLHelpAPI}, false);
        disableEditorCommands(states);
        return states.take();
    }
    states.set(aacCompile, true);
    // A known output state wins. Example: runOutputPresent false disables run even if
    // runEnabledNow is true, and none keeps runEnabledNow.
    const bool run = inputs.runOutputPresent.value_or(inputs.runEnabledNow);
    states.set(aacRun, run);
    // The API tester is enabled exactly when run is.
    states.set(aacHTMLHelpAPI, run);
    states.setAll(kNeedProject, true);
    states.setAll(kNeedNode, inputs.nodeSelected);
    editorCommandStates(inputs.editor, states);
    return states.take();
}

// The returned span views a namespace-scope constexpr array, so it stays valid for the program's
// lifetime.
std::span<const CommandId> tagCommands() {
    return kTagGroup;
}

}  // namespace corvinel::core
