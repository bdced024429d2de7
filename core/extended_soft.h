// Software extended value, selected by QUOVARA_SOFTWARE_EXTENDED: the
// calculator's Extended is the software double-extended type, which computes
// the same bits as the x87 unit on any processor.
#pragma once

#include "soft_extended.h"

namespace quovara {

using Extended = SoftExtended;

}  // namespace quovara
