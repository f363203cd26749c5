// zujshelp: turns an HTML Help Workshop project into a JavaScript web help.
#include <iostream>
#include <string>
#include <vector>

#include "translator/translator_main.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return corvinel::translator::runTranslator(arguments, CORVINEL_VERSION, std::cout, std::cerr);
}
