// The calculator's commands. Each runs on a field set and returns nothing.
// A conversion error in a Find command or Round all ends the command with one
// beep; every other error propagates to the caller. The unit switches catch
// nothing.
#pragma once

#include "field_set.h"

namespace quovara {

void FindVideoLength(FieldHolder& fields);
void FindDiskSpace(FieldHolder& fields);
void FindSoundBitrate(FieldHolder& fields);
void FindVideoBitrate(FieldHolder& fields);

void SwitchUnit(FieldHolder& fields, ByteType target);

void RoundAll(FieldHolder& fields);
void ClearAll(FieldHolder& fields);

}  // namespace quovara
