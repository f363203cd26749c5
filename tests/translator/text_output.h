#pragma once

#include <string>
#include <string_view>

#include "text/lines.h"
#include "translator/page_output.h"

namespace corvinel::translator {

// What a page writer wrote, gathered in memory.
class TextOutput final : public PageOutput {
  public:
    std::string text() {
        flush();
        return m_text;
    }
    text::Lines lines() { return text::splitLines(text()); }

  private:
    void take(std::string_view piece) override { m_text.append(piece); }

    std::string m_text;
};

}  // namespace corvinel::translator
