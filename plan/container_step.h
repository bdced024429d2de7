// The container step of a plan: the files of the set, their frames and sound
// packets, and the bytes the container and the margin take. With a target it
// runs before the command (find-video) and takes those bytes from the space;
// without one it runs after find-space and adds the container's bytes to the
// space found, which then stands for the whole file.
#pragma once

#include "field_set.h"
#include "plan.h"

namespace quovara::plan {

// Before find-video: the disk-space field receives the space less the
// container's overhead and the margin. Throws PlanError.
void planContainerReserve(const Plan& plan, FieldHolder& fields, PlanWorking& working);

// After find-space: the disk-space field (in bytes) receives the found space
// plus the container's overhead. Throws PlanError.
void planWholeFile(const Plan& plan, FieldHolder& fields, PlanWorking& working);

}  // namespace quovara::plan
