#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "translator/console.h"

namespace corvinel::translator {

// The whole program: banner, usage text or conversion; --help and --version
// before the other arguments. arguments excludes the program's own name;
// they and everything printed are in the code set. Returns the exit status:
// 0 when the program ends normally, converted or not; 1 after an error and
// 2 for an unknown option, whose text goes to err.
int runTranslator(std::vector<std::string> arguments, std::string_view version, CodeSet codeSet,
                  std::ostream& out, std::ostream& err);

}  // namespace corvinel::translator
