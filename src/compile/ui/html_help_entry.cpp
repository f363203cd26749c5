/*
 * Supplies the platform's help entry as one static object that reports itself absent and ignores
 * both kinds of call.
 */
#include "compile/ui/html_help_entry.h"

namespace corvinel::compile::ui {

namespace {

class MissingEntry final : public HtmlHelpEntry {
  public:
    bool present() const override { return false; }
    void call(QWidget*, const HelpCall&) override {}
    void call(QWidget*, const ApiCall&) override {}
};

}  // namespace

HtmlHelpEntry& platformHtmlHelpEntry() {
    // A function-local static, built on first use and shared by every caller.
    static MissingEntry entry;
    return entry;
}

}  // namespace corvinel::compile::ui
