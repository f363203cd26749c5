/*
 * Assigns context IDs and numbers to the pages and nodes of a planned import. Aliases and numbered
 * pages from the source are applied first, and each page keeps the first it receives.
 * ContextCounter is then told every ID and number the pages hold. It gives each node still without
 * an ID the next generated one whose ID and number are both unused.
 */
#include "importer/context_ids.h"

#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "text/sjis.h"

namespace corvinel::importer {

namespace {

// Hands out the IDs the new-node dialog would propose, past those in use.
class ContextCounter {
  public:
    void use(const std::string& id, const std::string& number) {
        m_usedIds.insert(id);
        m_usedNumbers.insert(number);
    }

    // An ID, with its number unless the help gave one.
    std::pair<std::string, std::string> fresh(const std::string& givenNumber) {
        // Skipping comes first: with IDH_HELP1 taken, the first fresh ID is IDH_HELP2 with number
        // 10002. An empty givenNumber falls back to the counter's number; a given one is kept and
        // registered as used.
        skipUsed();
        std::string id = "IDH_HELP" + std::to_string(m_counter);
        std::string number = givenNumber.empty() ? numberOf(m_counter) : givenNumber;
        ++m_counter;
        use(id, number);
        return {std::move(id), std::move(number)};
    }

    std::int32_t next() {
        skipUsed();
        return m_counter;
    }

  private:
    static std::string numberOf(std::int32_t counter) {
        // Widening to 64 bits keeps counter + 10000 from overflowing near the int32 limit.
        return std::to_string(std::int64_t{counter} + 10000);
    }

    void skipUsed() {
        // A counter value is skipped if either its ID or its number is taken, so a generated ID
        // and its number always share one n.
        while (m_usedIds.count("IDH_HELP" + std::to_string(m_counter)) != 0 ||
               m_usedNumbers.count(numberOf(m_counter)) != 0) {
            ++m_counter;
        }
    }

    std::unordered_set<std::string> m_usedIds;
    std::unordered_set<std::string> m_usedNumbers;
    std::int32_t m_counter = 1;
};

void takeAliases(PlannedHelp& help, const SourceHelp& source, const PageResolver& pageOf,
                 std::vector<ImportNote>& notes) {
    std::unordered_map<std::string, std::string> numberOfId;
    for (const ContextNumber& number : source.numbers) {
        // emplace keeps the first number listed for an ID.
        numberOfId.emplace(number.id, number.number);
    }
    for (const ContextAlias& alias : source.aliases) {
        const auto page = pageOf(alias.page);
        if (!page) {
            notes.push_back({text::utf8ToSjisOrKeep(source.origin.filename().string()),
                             text::sjisLiteral("コンテキスト ID ") + alias.id +
                                 text::sjisLiteral(" のページ ") + alias.page +
                                 text::sjisLiteral(" が見つかりません")});
            continue;
        }
        PlannedPage& planned = help.pages[*page];
        // Only the first alias reaching a page is kept; an ID with no listed number leaves the
        // page's number empty.
        if (planned.context.empty()) {
            planned.context = alias.id;
            const auto number = numberOfId.find(alias.id);
            planned.number = number == numberOfId.end() ? std::string() : number->second;
        }
    }
}

void takeNumberedPages(PlannedHelp& help, const SourceHelp& source, const PageResolver& pageOf,
                       std::vector<ImportNote>& notes) {
    for (const NumberedPage& numbered : source.numberedPages) {
        const auto page = pageOf(numbered.page);
        // A number already set from an alias is not overwritten.
        if (page && help.pages[*page].number.empty()) {
            help.pages[*page].number = numbered.number;
        }
    }
    if (!source.numberedPages.empty()) {
        notes.push_back(
            {{},
             text::sjisLiteral("コンパイル済みヘルプにはコンテキスト ID の名前が残らない"
                               "ため、番号はそのままに名前を付け直しました")});
    }
}

}  // namespace

std::int32_t assignContextIds(PlannedHelp& help, const SourceHelp& source,
                              const PageResolver& pageOf, std::vector<ImportNote>& notes) {
    takeAliases(help, source, pageOf, notes);
    takeNumberedPages(help, source, pageOf, notes);
    ContextCounter counter;
    for (const PlannedPage& page : help.pages) {
        counter.use(page.context, page.number);
    }
    for (PlannedNode& node : help.nodes) {
        // A node with a page works on that page's strings, so all nodes of one page share one ID:
        // the first gives it, and later ones find it set.
        std::string& context = node.page ? help.pages[*node.page].context : node.context;
        std::string& number = node.page ? help.pages[*node.page].number : node.number;
        if (context.empty()) {
            // The page's number from the help, if any, is kept beside the new ID.
            std::tie(context, number) = counter.fresh(number);
        }
    }
    return counter.next();
}

}  // namespace corvinel::importer
