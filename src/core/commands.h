/*
 * Declares the main window's command table as an X-macro and derives the CommandId enum and the
 * CommandInfo records from it. Each expansion site defines its own X and undefines it afterwards,
 * so ids, action names, categories, captions, default shortcuts and icon names stay in one shared
 * order. That order is the enum's numbering and the index commandInfo uses. The functions declared
 * here build the settings keys from a command's category and caption and read the configured
 * shortcut and gesture under them. Adding a command means adding one row to the macro; its
 * position sets its id and its place in the command list.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/shortcut.h"

namespace corvinel::text {
// A forward declaration suffices, because only references to IniFile appear below.
class IniFile;
}

namespace corvinel::core {

// The categories of the commands: the menus, and the text-edit group.
inline constexpr const char* kFileMenu = "ファイル(&F)";
inline constexpr const char* kEditMenu = "編集(&E)";
// Not a menu caption: the text-edit commands form their own category. This keeps their settings
// keys apart from the Edit menu's, where the same caption also occurs.
inline constexpr const char* kTextEditCategory = "テキスト編集";
inline constexpr const char* kTagMenu = "タグ(&I)";
inline constexpr const char* kToolsMenu = "ツール(&T)";
// Both aacCompile here and aaContextIDMap in the tools menu default to F8. firstEnabledCommandFor
// decides which one a press runs.
inline constexpr const char* kRunMenu = "実行(&R)";
inline constexpr const char* kHelpMenu = "ヘルプ(&H)";

// The one table of the main window's captioned commands, in command-list
// order: X(action name, category, caption, default shortcut, picture as a
// freedesktop icon name or ""). The typed ids, the registry's actions, the
// Setting.ini keys and the pictures all come from here.
#define CORVINEL_COMMANDS(X)                                                                    \
    X(aacNewProject, kFileMenu, "新規プロジェクト", "Ctrl+N", "document-new")                   \
    X(aacOpenProject, kFileMenu, "プロジェクトを開く", "Ctrl+O", "document-open")               \
    X(aacSaveProject, kFileMenu, "プロジェクトを上書き保存", "Ctrl+S", "document-save")         \
    X(aacExport, kFileMenu, "HTML Help Workshop プロジェクトの出力", "", "document-send")       \
    X(aacImportHelp, kFileMenu, "既存のヘルプを取り込む…", "", "document-open")                 \
    X(aacExit, kFileMenu, "終了", "", "application-exit")                                       \
    X(aacNewTopic, kEditMenu, "新規トピック", "Shift+F11", "document-new")                      \
    X(aacNewHeader, kEditMenu, "新規ヘッダ", "Shift+Alt+F11", "folder-new")                     \
    X(aacDelTopic, kEditMenu, "削除", "", "edit-delete")                                        \
    X(aaEditTopic, kEditMenu, "編集", "", "document-edit")                                      \
    X(aaUp, kEditMenu, "上へ", "", "go-up")                                                     \
    X(aaDown, kEditMenu, "下へ", "", "go-down")                                                 \
    X(aaRight, kEditMenu, "右へ", "", "go-next")                                                \
    X(aaLeft, kEditMenu, "左へ", "", "go-previous")                                             \
    X(aaSettingProject, kEditMenu, "プロジェクトの設定", "", "document-properties")             \
    X(aacUndo, kTextEditCategory, "元に戻す", "Ctrl+Z", "edit-undo")                            \
    X(aacRedo, kTextEditCategory, "やり直し", "Ctrl+Y", "edit-redo")                            \
    X(aacCopy, kTextEditCategory, "コピー", "Ctrl+C", "edit-copy")                              \
    X(aacCut, kTextEditCategory, "切り取り", "Ctrl+X", "edit-cut")                              \
    X(aacPaste, kTextEditCategory, "貼り付け", "Ctrl+V", "edit-paste")                          \
    X(aacDelete, kTextEditCategory, "削除", "Ctrl+D", "edit-clear")                             \
    X(aacSelectAll, kTextEditCategory, "すべて選択", "Ctrl+A", "edit-select-all")               \
    X(aacFind, kTextEditCategory, "検索", "Ctrl+F", "edit-find")                                \
    X(aacFindNext, kTextEditCategory, "次を検索", "F3", "go-down")                              \
    X(aacRep, kTextEditCategory, "置換", "", "edit-find-replace")                               \
    X(aaLink, kTagMenu, "リンク挿入", "Ctrl+L", "insert-link")                                  \
    X(aaImage, kTagMenu, "画像挿入", "Ctrl+I", "insert-image")                                  \
    X(aaLine, kTagMenu, "罫線挿入", "", "list-remove")                                          \
    X(aaBookMark, kTagMenu, "ブックマーク挿入", "", "bookmark-new")                             \
    X(aaEditFont, kTagMenu, "フォントの変更", "", "font-select")                                \
    X(aaBold, kTagMenu, "太字", "", "format-text-bold")                                         \
    X(aaItalic, kTagMenu, "斜体", "", "format-text-italic")                                     \
    X(aaUnderLine, kTagMenu, "アンダーライン", "", "format-text-underline")                     \
    X(aaStrikOut, kTagMenu, "打ち消し線", "", "format-text-strikethrough")                      \
    X(aaList, kTagMenu, "リスト項目", "", "view-list-bullet")                                   \
    X(aaNumList, kTagMenu, "番号リスト", "", "view-list-ordered")                               \
    X(aaCustomTag, kTagMenu, "カスタムタグの挿入", "", "insert-object")                         \
    X(aaLeftYose, kTagMenu, "左寄せ", "", "format-justify-left")                                \
    X(aaCenterYose, kTagMenu, "中心寄せ", "", "format-justify-center")                          \
    X(aaRightYose, kTagMenu, "右寄せ", "", "format-justify-right")                              \
    X(aaIndent, kTagMenu, "インデント", "", "format-indent-more")                               \
    X(aaUnIndent, kTagMenu, "アンインデント", "", "format-indent-less")                         \
    X(aaDeleteFormat, kTagMenu, "スタイル除去", "", "format-text-plaintext")                    \
    X(aacInsertTable, kTagMenu, "テーブルの挿入", "", "view-grid")                              \
    X(aacCapture, kToolsMenu, "簡易キャプチャツール", "Ctrl+P", "camera-photo")                 \
    X(aacSourceEdit, kToolsMenu, "Bodyソースの直接編集", "Ctrl+B", "text-x-generic")            \
    X(aacOption, kToolsMenu, "このソフトの設定", "", "preferences-system")                      \
    X(aaContextIDMap, kToolsMenu, "コンテキストIDマルチエディタ", "F8", "view-list")            \
    X(aacHTMLHelpAPI, kToolsMenu, "HTMLHelpAPIテストツール", "F10", "applications-engineering") \
    X(aacUserTool, kToolsMenu, "ユーザーツールの登録", "", "applications-utilities")            \
    X(aaChangeSkin, kToolsMenu, "スキンの切り替え、アップデート", "",                           \
      "preferences-desktop-appearance")                                                         \
    X(aacCompile, kRunMenu, "コンパイル", "F8", "system-run")                                   \
    X(aacRun, kRunMenu, "HTMLヘルプを実行", "F9", "media-playback-start")                       \
    X(aacCheckProject, kRunMenu, "プロジェクトをチェック", "", "tools-check-spelling")          \
    X(aacHelp, kHelpMenu, "ヘルプを開く", "F1", "help-browser")                                 \
    X(aacTutorial, kHelpMenu, "チュートリアル", "Shift+F1", "")                                 \
    X(aacWeb, kHelpMenu, "作者サイトへ", "", "go-home")                                         \
    X(aacVarInfo, kHelpMenu, "バージョン情報", "", "help-about")

enum class CommandId : std::uint8_t {
// Only the action name is used; the variadic part absorbs the other four columns.
#define CORVINEL_COMMAND_ID(name, ...) name,
    CORVINEL_COMMANDS(CORVINEL_COMMAND_ID)
#undef CORVINEL_COMMAND_ID
};

// One command of the table; name is the action's objectName.
struct CommandInfo {
    // Equal to this record's index in mainWindowCommands().
    CommandId id;
    // The stringified macro name, for example "aacCompile".
    const char* name;
    // One of the category constants above. Together with the caption, it forms the key in HotKey
    // and Gesture.
    const char* category;
    const char* caption;  // UTF-8, as shown
    // Shortcut text such as "Ctrl+N" or "Shift+Alt+F11", or empty for no default.
    const char* defaultShortcut;
    // An icon theme name, or empty for no picture, as for aacTutorial.
    const char* picture;
};

// Every command, in command-list order: the index is the id's value.
std::span<const CommandInfo> mainWindowCommands();
// Indexes the table directly by the id's value.
const CommandInfo& commandInfo(CommandId id);

// The key of a command in "HotKey" and "Gesture": category + "-" + caption,
// as the Shift_JIS bytes stored in "Setting.ini".
std::string commandKey(const CommandInfo& command);

// The shortcut "HotKey" gives the command: a missing key keeps current, an
// empty value or text that does not parse gives none.
Shortcut configuredShortcut(const text::IniFile& settings, const CommandInfo& command,
                            const Shortcut& current);

// The command's gesture text in "Gesture" (Shift_JIS), empty when missing.
std::string configuredGesture(const text::IniFile& settings, const CommandInfo& command);

}  // namespace corvinel::core
