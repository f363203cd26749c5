#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/content_tree.h"
#include "core/project_settings.h"
#include "outputs/output_project.h"
#include "support/temp_folder.h"

namespace corvinel::outputs {

// A project folder "demo" with the theme "Default" on disk and a tree built
// in memory; texts are written in UTF-8 and stored as Shift_JIS.
class OutputFixture : public ::testing::Test {
  protected:
    OutputFixture() {
        settings.Title = testing::sjisText("題");
        folder.write("Default/header.htm", "<html><body><!--%Navi%-->\r\n");
        folder.write("Default/footer.htm", "<!--%Back2%--><!--%Next2%--></body></html>\r\n");
        folder.write("Default/back.gif", "GIF89a-back");
        folder.write("Default/next.gif", "GIF89a-next");
        folder.write("Default/img/x.gif", "GIF89a-x");
    }

    core::TreeNode& node(core::TreeNode* parent, core::TopicKind kind, const std::string& name,
                         const std::string& fileName, const std::string& context,
                         const std::string& number, bool bookEdit = false) {
        core::TTopicItem item;
        item.Kind = kind;
        item.Name = testing::sjisText(name);
        item.KeyWord = testing::sjisText(name + "K");
        item.FileName = text::SjisText(fileName);
        item.Context = text::SjisText(context);
        item.ContextNumber = text::SjisText(number);
        item.BookEdit = bookEdit;
        item.ImageIndex = kind == core::kTopic ? 8 : kind == core::kHeader ? 0 : 4;
        return tree.appendChild(parent, std::move(item));
    }

    // A header with its own page and two topics, an empty header, a node of
    // the third kind, and two topics sharing the first topic's page (one
    // of them its topic file too).
    void buildMixedTree() {
        core::TreeNode& h = node(nullptr, core::kHeader, "本", "h.db", "IDH_H", "10001", true);
        node(&h, core::kTopic, "一", "t1.db", "IDH_T1", "10002");
        node(&h, core::kTopic, "二", "t2.db", "IDH_T2", "10003");
        node(nullptr, core::kHeader, "空", "e.db", "IDH_E", "10004");
        node(nullptr, core::kFileOnlyKind, "三", "x.db", "IDH_X", "10005");
        node(nullptr, core::kTopic, "重", "t1.db", "IDH_D", "10006");
        node(nullptr, core::kTopic, "頁", "t1.txt", "IDH_P", "10007");
    }

    OutputProject project() const {
        return {folder.path(), "demo", settings, tree, false, [] { return std::string("today"); }};
    }

    // Shift_JIS text of UTF-8 lines, each ended by CR LF.
    static std::string lines(std::initializer_list<std::string_view> utf8Lines) {
        std::string out;
        for (const std::string_view line : utf8Lines) {
            out += testing::sjis(line);
            out += "\r\n";
        }
        return out;
    }

    testing::TempFolder folder;
    core::ProjectSettings settings;
    core::ContentTree tree;
};

}  // namespace corvinel::outputs
