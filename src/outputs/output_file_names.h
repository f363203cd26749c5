#pragma once

namespace corvinel::outputs {

// The names of the files a build writes into the project folder or has a
// tool make there. Most follow the project's stem (ProjectName); the
// archive follows the Title.

// HTML Help Workshop
inline constexpr const char* kHtmlHelpProjectSuffix = ".hhp";
inline constexpr const char* kContentsSuffix = ".hhc";
inline constexpr const char* kIndexSuffix = ".hhk";
inline constexpr const char* kContextMapSuffix = ".h";
inline constexpr const char* kCompilerLogSuffix = ".log";
inline constexpr const char* kCompiledHelpSuffix = ".chm";

// JavaHelp
inline constexpr const char* kHelpSetSuffix = "JHS.hs";
inline constexpr const char* kJavaHelpMapSuffix = "JMap.jhm";
inline constexpr const char* kJavaHelpTocSuffix = "JToc.xml";
inline constexpr const char* kJavaHelpIndexSuffix = "JIndex.xml";
inline constexpr const char* kArchiveSuffix = ".jar";
inline constexpr const char* kJavaHelpSearchFolder = "JavaHelpSearch";

// Help 2
inline constexpr const char* kHelp2CollectionSuffix = ".HxC";
inline constexpr const char* kHelp2TocSuffix = ".HxT";
inline constexpr const char* kHelp2IndexSuffix = ".HxK";
inline constexpr const char* kNamedUrlIndexFile = "NamedURLIndex.HxK";
inline constexpr const char* kHelp2IncludeSuffix = ".HxF";
inline constexpr const char* kHelp2HelpSuffix = ".HxS";
inline constexpr const char* kHelp2LogSuffix = ".h2log";

// Web help, made by the translator
inline constexpr const char* kWebHelpFolder = "TZuJSHelp";
inline constexpr const char* kWebHelpIndexFile = "index.htm";

}  // namespace corvinel::outputs
