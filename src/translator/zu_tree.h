#pragma once

#include <memory>
#include <string>
#include <vector>

namespace corvinel::translator {

// One sitemap item, or the empty root of a tree. Text fields hold Shift_JIS
// bytes as read.
struct TZuTree {
    TZuTree* Parent = nullptr;
    bool IsLast = false;   // last item of its level in the contents tree
    int Level = 0;         // 0 directly below the root
    int Id = 0;            // unique within one run
    int ImageNumber = -1;  // contents picture 1 … 42; -1 in the index tree
    std::string Name;
    std::string Local;  // "html\" + the item's page, or empty
    std::vector<std::unique_ptr<TZuTree>> Children;
};

}  // namespace corvinel::translator
