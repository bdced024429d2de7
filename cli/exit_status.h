// The exit statuses of quovara-cli; 64 and up follow the BSD sysexits
// convention.
#pragma once

namespace quovara::cli {

enum ExitStatus : int {
    kExitDone = 0,
    kExitNotANumber = 1,
    kExitArithmetic = 2,
    kExitUsage = 64,
    // --length-of cannot read lengths: the build has no probe program, or it
    // is not where it was installed, or it cannot be started.
    kExitUnavailable = 69,
    kExitInternal = 70,
    kExitOutputFailed = 74,
};

}  // namespace quovara::cli
