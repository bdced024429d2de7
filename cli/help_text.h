// The texts that quovara-cli prints about itself.
#pragma once

#include <string>

namespace quovara::cli {

// The full help, printed by --help.
std::string fullHelp();
// The short reminder printed after a usage error.
std::string shortUsage();
// The lines printed by --version.
std::string versionText();

}  // namespace quovara::cli
