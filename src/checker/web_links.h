#pragma once

#include <chrono>
#include <filesystem>

#include "checker/project_check.h"

namespace corvinel::checker {

// Asks each link with curl (a GET that follows redirects): a status of 400
// or more, or no answer within the time, is a problem.
WebLinkProbe curlProbe(std::filesystem::path curl = "/usr/bin/curl",
                       std::chrono::seconds timeout = std::chrono::seconds(10));

}  // namespace corvinel::checker
