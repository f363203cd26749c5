#include "core/commands.h"

#include <array>
#include <stdexcept>

#include "core/app_settings.h"
#include "text/ini_file.h"
#include "text/sjis.h"

namespace corvinel::core {

namespace {

constexpr const char* kFile = "ファイル(&F)";
constexpr const char* kEdit = "編集(&E)";
constexpr const char* kTextEdit = "テキスト編集";
constexpr const char* kTag = "タグ(&I)";
constexpr const char* kTools = "ツール(&T)";
constexpr const char* kRun = "実行(&R)";
constexpr const char* kHelp = "ヘルプ(&H)";

constexpr std::array<CommandInfo, 56> kCommands = {{
    {"aacNewProject", kFile, "新規プロジェクト", "Ctrl+N"},
    {"aacOpenProject", kFile, "プロジェクトを開く", "Ctrl+O"},
    {"aacSaveProject", kFile, "プロジェクトを上書き保存", "Ctrl+S"},
    {"aacExport", kFile, "HTML Help Workshop プロジェクトの出力", ""},
    {"aacExit", kFile, "終了", ""},
    {"aacNewTopic", kEdit, "新規トピック", "Shift+F11"},
    {"aacNewHeader", kEdit, "新規ヘッダ", "Shift+Alt+F11"},
    {"aacDelTopic", kEdit, "削除", ""},
    {"aaEditTopic", kEdit, "編集", ""},
    {"aaUp", kEdit, "上へ", ""},
    {"aaDown", kEdit, "下へ", ""},
    {"aaRight", kEdit, "右へ", ""},
    {"aaLeft", kEdit, "左へ", ""},
    {"aaSettingProject", kEdit, "プロジェクトの設定", ""},
    {"aacUndo", kTextEdit, "元に戻す", "Ctrl+Z"},
    {"aacRedo", kTextEdit, "やり直し", "Ctrl+Y"},
    {"aacCopy", kTextEdit, "コピー", "Ctrl+C"},
    {"aacCut", kTextEdit, "切り取り", "Ctrl+X"},
    {"aacPaste", kTextEdit, "貼り付け", "Ctrl+V"},
    {"aacDelete", kTextEdit, "削除", "Ctrl+D"},
    {"aacSelectAll", kTextEdit, "すべて選択", "Ctrl+A"},
    {"aacFind", kTextEdit, "検索", "Ctrl+F"},
    {"aacFindNext", kTextEdit, "次を検索", "F3"},
    {"aacRep", kTextEdit, "置換", ""},
    {"aaLink", kTag, "リンク挿入", "Ctrl+L"},
    {"aaImage", kTag, "画像挿入", "Ctrl+I"},
    {"aaLine", kTag, "罫線挿入", ""},
    {"aaBookMark", kTag, "ブックマーク挿入", ""},
    {"aaEditFont", kTag, "フォントの変更", ""},
    {"aaBold", kTag, "太字", ""},
    {"aaItalic", kTag, "斜体", ""},
    {"aaUnderLine", kTag, "アンダーライン", ""},
    {"aaStrikOut", kTag, "打ち消し線", ""},
    {"aaList", kTag, "リスト項目", ""},
    {"aaNumList", kTag, "番号リスト", ""},
    {"aaCustomTag", kTag, "カスタムタグの挿入", ""},
    {"aaLeftYose", kTag, "左寄せ", ""},
    {"aaCenterYose", kTag, "中心寄せ", ""},
    {"aaRightYose", kTag, "右寄せ", ""},
    {"aaIndent", kTag, "インデント", ""},
    {"aaUnIndent", kTag, "アンインデント", ""},
    {"aaDeleteFormat", kTag, "スタイル除去", ""},
    {"aacInsertTable", kTag, "テーブルの挿入", ""},
    {"aacCapture", kTools, "簡易キャプチャツール", "Ctrl+P"},
    {"aacSourceEdit", kTools, "Bodyソースの直接編集", "Ctrl+B"},
    {"aacOption", kTools, "このソフトの設定", ""},
    {"aaContextIDMap", kTools, "コンテキストIDマルチエディタ", "F8"},
    {"aacHTMLHelpAPI", kTools, "HTMLHelpAPIテストツール", "F10"},
    {"aacUserTool", kTools, "ユーザーツールの登録", ""},
    {"aaChangeSkin", kTools, "スキンの切り替え、アップデート", ""},
    {"aacCompile", kRun, "コンパイル", "F8"},
    {"aacRun", kRun, "HTMLヘルプを実行", "F9"},
    {"aacHelp", kHelp, "ヘルプを開く", "F1"},
    {"aacTutorial", kHelp, "チュートリアル", "Shift+F1"},
    {"aacWeb", kHelp, "作者サイトへ", ""},
    {"aacVarInfo", kHelp, "バージョン情報", ""},
}};

}  // namespace

std::span<const CommandInfo> mainWindowCommands() {
    return kCommands;
}

std::string commandKey(const CommandInfo& command) {
    return text::sjisLiteral(std::string(command.category) + "-" + command.caption);
}

Shortcut configuredShortcut(const text::IniFile& settings, const CommandInfo& command,
                            const Shortcut& current) {
    const auto value = settings.value(kHotKeySection, commandKey(command));
    return value ? parseShortcut(*value) : current;
}

std::string configuredGesture(const text::IniFile& settings, const CommandInfo& command) {
    return settings.readString(kGestureSection, commandKey(command), "");
}

}  // namespace corvinel::core
