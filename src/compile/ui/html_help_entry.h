#pragma once

#include "compile/api_records.h"
#include "compile/run_rules.h"

class QWidget;

namespace corvinel::compile::ui {

// The HTML Help entry, the one place every help call goes through: the
// program's own help, the dialogs' help buttons and the API tester.
class HtmlHelpEntry {
  public:
    virtual ~HtmlHelpEntry() = default;
    // Whether the entry is there to be called at all.
    virtual bool present() const = 0;
    virtual void call(QWidget* owner, const HelpCall& call) = 0;
    virtual void call(QWidget* owner, const ApiCall& call) = 0;
};

// This platform's entry. Linux has none: it is absent and takes no calls,
// so every caller behaves as for a missing entry; a viewer that answers the
// calls replaces it here.
HtmlHelpEntry& platformHtmlHelpEntry();

}  // namespace corvinel::compile::ui
