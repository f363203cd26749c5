/*
 * UntouchedBody keeps a node's stored body and each pane's text as read right after loading it. It
 * drops the body as soon as either pane later reads back differently.
 */
#include "editor/untouched_body.h"

namespace corvinel::editor {

namespace {

std::size_t indexOf(EditPane pane) {
    // Edit and Source, as 0 and 1, index the two-element array of loaded texts.
    return static_cast<std::size_t>(pane);
}

}  // namespace

void UntouchedBody::open(std::string body) {
    m_body = std::move(body);
    m_loadedText = {};
}

void UntouchedBody::clear() noexcept {
    m_body.reset();
    m_loadedText = {};
}

void UntouchedBody::paneLoaded(EditPane pane, std::string text) {
    if (m_body) {
        m_loadedText[indexOf(pane)] = std::move(text);
    }
}

void UntouchedBody::paneRead(EditPane pane, std::string_view text) {
    const std::optional<std::string>& loaded = m_loadedText[indexOf(pane)];
    // A pane that has not reported its loaded text counts as changed, so reading it clears the
    // body.
    if (m_body && (!loaded || *loaded != text)) {
        clear();
    }
}

}  // namespace corvinel::editor
