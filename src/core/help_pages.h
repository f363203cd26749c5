#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvinel::core {

// The program's own help file, in the program folder.
inline constexpr std::string_view kOwnHelpFile = "Corvinel.chm";

// Every place of the program's own help that the program opens, in one
// table, so that the help project in docs/help and its test know them all:
// X(constant, "page.htm" or "page.htm#anchor" after "Corvinel.chm::/", who
// opens it). Pages are named as the help's topic files are (a clock stamp).
#define CORVINEL_HELP_TARGETS(X)                                                               \
    /* F1 by the control that has the focus */                                                 \
    X(kContentTreeHelp, "20051130184730187.htm", "コンテンツツリー")                           \
    X(kEditPaneHelp, "20051130184940328.htm", "編集タブ")                                      \
    X(kOutputPaneHelp, "20051130185659531.htm", "アウトプット")                                \
    X(kPreviewPaneHelp, "20051130185244265.htm", "プレビュータブ")                             \
    X(kSourcePaneHelp, "20051213115819953.htm", "ソースタブ")                                  \
    X(kEditPathHelp, "20051127123334281.htm#editpath", "編集中パス")                           \
    /* the dialogs' help buttons */                                                            \
    X(kNodeDialogHelp, "20051130184340437.htm", "新規トピック・新規ヘッダ・編集")              \
    X(kProjectSettingsBasicHelp, "20051240400562.htm#top", "プロジェクトの設定: 基本情報")     \
    X(kProjectSettingsWindowHelp, "20051240400562.htm#winsize",                                \
      "プロジェクトの設定: ウインドウサイズ")                                                  \
    X(kProjectSettingsOtherHelp, "20051240400562.htm#other", "プロジェクトの設定: その他機能") \
    X(kContextIdListHelp, "2005113018387562.htm", "コンテキストIDエディタ")                    \
    X(kContextIdEditHelp, "2005124113622781.htm", "コンテキストIDの編集")                      \
    X(kOptionsBasicHelp, "200512404020781.htm#kihon", "オプション: 基本オプション")            \
    X(kOptionsOtherHelp, "200512404020781.htm#other", "オプション: その他設定")                \
    X(kOptionsJavaHelpHelp, "200512404020781.htm#javahelp", "オプション: JavaHelp")            \
    X(kOptionsHelp2Help, "200512404020781.htm#help2", "オプション: HTMLHelp2")                 \
    X(kOptionsShortcutsHelp, "200512404020781.htm#shotkey", "オプション: キーショートカット")  \
    X(kOptionsGesturesHelp, "200512404020781.htm#mges", "オプション: マウスジェスチャー")      \
    X(kWizardInfoHelp, "20051129181240484.htm#wnd1", "新規プロジェクト: 基本情報")             \
    X(kWizardThemeHelp, "20051129181240484.htm#wnd2", "新規プロジェクト: スキン")              \
    X(kWizardEndHelp, "20051129181240484.htm#wnd3", "新規プロジェクト: 終了")                  \
    X(kThemeSwitchHelp, "20061025224045343.htm", "スキンの切り替え")                           \
    X(kLinkDialogHelp, "20051130175532750.htm", "リンク作成")                                  \
    X(kImageDialogHelp, "200511301801687.htm", "画像の挿入")                                   \
    X(kFontDialogHelp, "2005113018214265.htm", "フォントの設定")                               \
    X(kTableDialogHelp, "20051242226315.htm", "テーブルの挿入")                                \
    X(kFindDialogHelp, "200511291985178.htm", "検索")                                          \
    X(kReplaceDialogHelp, "20051129191059953.htm", "置換")                                     \
    X(kCustomTagsHelp, "200511301852500.htm", "カスタムタグ")                                  \
    X(kCustomTagEntryHelp, "2005113018710718.htm", "カスタムタグの追加")                       \
    X(kSourceEditHelp, "20051130183445515.htm", "外部エディタでの編集")                        \
    X(kCaptureToolHelp, "20051130182954937.htm", "キャプチャーツール")                         \
    X(kControlCaptureHelp, "2005113018284062.htm", "コントロールキャプチャー")                 \
    X(kUserToolsHelp, "2005127221748468.htm", "ユーザーツールエディタ")                        \
    X(kUserToolEntryHelp, "2005127221755343.htm", "カスタムツールの追加")                      \
    X(kApiTesterHelp, "20051130184139640.htm", "APIテスター")

#define CORVINEL_HELP_TARGET_CONSTANT(name, target, opener) \
    inline constexpr std::string_view name = target;
CORVINEL_HELP_TARGETS(CORVINEL_HELP_TARGET_CONSTANT)
#undef CORVINEL_HELP_TARGET_CONSTANT

// The tabs of the tabbed dialogs, in tab order.
inline constexpr std::array<std::string_view, 3> kProjectSettingsTabHelp = {
    kProjectSettingsBasicHelp, kProjectSettingsWindowHelp, kProjectSettingsOtherHelp};
inline constexpr std::array<std::string_view, 6> kOptionsTabHelp = {
    kOptionsBasicHelp, kOptionsOtherHelp,     kOptionsJavaHelpHelp,
    kOptionsHelp2Help, kOptionsShortcutsHelp, kOptionsGesturesHelp};
inline constexpr std::array<std::string_view, 3> kWizardPageHelp = {
    kWizardInfoHelp, kWizardThemeHelp, kWizardEndHelp};

// The tutorial is opened by its context number, through the help file's map.
inline constexpr std::uint32_t kTutorialContextNumber = 10005;

struct HelpTarget {
    std::string_view target;  // "page.htm" or "page.htm#anchor"
    std::string_view opener;  // UTF-8, for messages
};

// Every target above, in table order.
#define CORVINEL_HELP_TARGET_ENTRY(name, target, opener) HelpTarget{target, opener},
inline constexpr std::array kHelpTargets = {CORVINEL_HELP_TARGETS(CORVINEL_HELP_TARGET_ENTRY)};
#undef CORVINEL_HELP_TARGET_ENTRY

}  // namespace corvinel::core
