#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvinel::translator {

// Splits one command line into its arguments, the program's own name first:
// bytes up to space outside double quotes separate arguments; every double
// quote toggles quoting and is dropped. So "a b" is one argument, ""x"" is x
// and "" alone is an empty argument that keeps the positions after it.
std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace corvinel::translator
