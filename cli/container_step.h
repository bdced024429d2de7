// The container step of a plan (--container): the files of the set, their
// frames and sound packets, and the bytes the container and the margin take.
// With find-video it runs before the command and takes those bytes from the
// space; with find-space it runs after and adds the container's bytes to
// the space found, which then stands for the whole file.
#pragma once

#include "field_set.h"
#include "plan.h"

namespace quovara::cli {

// Before find-video: the disk-space field receives the space less the
// container's overhead and the margin. Throws PlanError.
void planContainerReserve(const Plan& plan, FieldHolder& fields, PlanWorking& working);

// After find-space: the disk-space field (in bytes) receives the found space
// plus the container's overhead. Throws PlanError.
void planWholeFile(const Plan& plan, FieldHolder& fields, PlanWorking& working);

// --fps: a number or a fraction N/D of numbers, each digits with at most one
// `separator`, read exactly; more than zero. Throws PlanError (exit 1).
Fraction readFrameRate(const std::string& text, char separator);

}  // namespace quovara::cli
