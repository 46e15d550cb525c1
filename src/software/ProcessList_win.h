#pragma once
// The process snapshot: one item per running process, opening and reading only processes that are
// new to the caller.
#include <cstdint>
#include <vector>

#include "software/ProcessItem.h"
#include "software/SystemProcessRecords.h"

namespace vsm {

// Appends an item for every process in `records`, the system's process records sorted by id, which
// give each its name, parent, start time, commit charge and first CPU-time baseline; only the
// path, version resource and user are read from the process itself. With `known`, processes
// listed there (by id and start time) are skipped and `known` becomes the records' processes.
void FillProcessList(TProcessList& list, std::vector<TProcessIdentity>* known,
                     const std::vector<TProcessTimes>& records);

}  // namespace vsm
