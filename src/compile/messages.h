#pragma once

#include <string>
#include <string_view>

namespace corvinel::compile {

// The build's own texts, written here in UTF-8 and shown as Shift_JIS.
namespace message {
inline constexpr std::string_view kCompilerNotSet =
    "HTMLhelpコンパイラがセットされていません。\r\n設定からセットしてください";
inline constexpr std::string_view kTranslatorMissing =
    "TZuJSHelpTranslatoが存在しません。\r\nCorvinelを再インストールしてください。";
inline constexpr std::string_view kHelp2CompilerNotSet =
    "HTMLhelp2コンパイラがセットされていません。\r\n設定からセットしてください";
inline constexpr std::string_view kStarted = "実行を開始しました";
inline constexpr std::string_view kCompileFinished = "コンパイル終了";
inline constexpr std::string_view kRegistering = "ヘルプを登録しています・・・";
inline constexpr std::string_view kRegistered = "登録終了";
inline constexpr std::string_view kJavaHelpStarted = "JavaHelpの出力開始";
inline constexpr std::string_view kJarNotSet =
    "JAR.exeがセットされていないのでアーカイブは行いません";
inline constexpr std::string_view kArchiveStarted = "アーカイブ生成開始";
inline constexpr std::string_view kArchiveFinished = "アーカイブ生成終了";
inline constexpr std::string_view kJavaHelpFinished =
    "JavaHelpの出力終了(このアーカイブには無駄が多いので、気になる人は再編集してください)";
inline constexpr std::string_view kHelp2ViewerNotSet =
    "HTMLHelp2ビューアがセットされていません。\r\n設定からセットしてください。";
// Follows a page name in 「」.
inline constexpr std::string_view kCompilerCannotOpen =
    "」はHTMLhelpコンパイラが開けないファイル名です"
    "(「ソ」「表」など2バイト目が\\の文字を含みます)。"
    "トピックのファイル名を変えてください";
inline constexpr std::string_view kFullTextIndexFailed =
    "HTMLhelpコンパイラが全文検索の索引を作るところで異常終了しました(終了コード 217)。"
    "索引は <title> と <body> の中からしか語を取らず、取れる語がひとつもないとこうなります。"
    "次のページに <title> か <body> を入れてください"
    "(テーマのヘッダーに入れれば、どのページにも入ります)";
// Follows a page name in 「」.
inline constexpr std::string_view kNoTitleOrBody = "」には <title> も <body> もありません";
// Follows the name of a file a failed tool left whole in 「」.
inline constexpr std::string_view kKeptAfterFailure =
    "」はすべてのファイルを含んでいて開けるので残しました";
// Follows the title in 「」.
inline constexpr std::string_view kTitleNotArchiveName =
    "」はアーカイブのファイル名にできません"
    "(「\\」「/」などフォルダを指す文字や制御文字を含みます)。タイトルを変えてください";
// Follows the name of a file a tool should have made in 「」.
inline constexpr std::string_view kResultNotMade = "」が作成されませんでした";
// Follows the deploy file name in 「」.
inline constexpr std::string_view kDeployNameRefused =
    "」は使えません(「\\」「/」などフォルダを指す文字や「..」、制御文字を含みます)。"
    "ヘルプは配置しませんでした。プロジェクトの設定で変えてください";
}  // namespace message

// The Output pane line for a page the HTML Help compiler cannot open.
std::string cannotOpenLine(std::string_view sjisPage);

// The Output pane line for a page the full-text index takes no word from.
std::string noTitleOrBodyLine(std::string_view sjisPage);

// The Output pane line for a file kept, being whole, although its tool failed.
std::string keptAfterFailureLine(std::string_view sjisName);

// The Output pane line for a file a tool ended without making.
std::string resultNotMadeLine(std::string_view sjisName);

// The Output pane line for a deploy file name that would leave the deploy folder.
std::string deployNameRefusedLine(std::string_view sjisName);

// The Output pane line for a title that cannot name the JavaHelp archive.
std::string titleNotArchiveNameLine(std::string_view sjisTitle);

}  // namespace corvinel::compile
