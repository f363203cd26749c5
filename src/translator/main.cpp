// zujshelp: turns an HTML Help Workshop project into a JavaScript web help.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "translator/translator_main.h"

int main(int argc, char** argv) {
    // The locale says in which code set the arguments come and the text goes.
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return corvinel::translator::runTranslator(
        arguments, CORVINEL_VERSION, corvinel::translator::codeSetOfLocale(), std::cout, std::cerr);
}
