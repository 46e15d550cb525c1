#include "software/ProcessList_win.h"

#include <windows.h>

#include <algorithm>

#include "base/handle_win.h"
#include "base/wide_win.h"
#include "software/FileVersionInfo_win.h"
#include "software/ProcessInfo_win.h"

namespace vsm {

namespace {

TProcessItemRef MakeItem(const TProcessTimes& record) {
  auto item = std::make_shared<TProcessItem>();
  item->ProcessID = record.id;
  item->ParentId = record.parentId;
  item->ExeName = record.name;
  if (item->ProcessID == 0 && item->ExeName.empty()) item->ExeName = "[System Idle Process]";
  item->CreationTime = record.created;
  item->Memoryuse = record.privateBytes;

  // One handle for everything read here, kept for the item's lifetime; a process that refuses
  // memory reads is still asked for its path and user with the lesser right.
  TKernelHandle opened(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, record.id));
  const bool readable = static_cast<bool>(opened);
  if (!readable) opened.Reset(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, record.id));
  if (opened) {
    const HANDLE process = opened.Get();
    item->ExePath = GetProcessExePath(process);
    if (!item->ExePath.empty()) {
      TFileVersionInfo version = ReadFileVersionInfo(item->ExePath);
      item->ProductName = version.ProductName;
      item->Desc = DescriptionOf(version);
    }
    item->ExeUser = GetProcessUser(process);
    // A process whose token cannot be read keeps no handle; its CPU share then comes from the
    // system's records alone.
    if (readable && !item->ExeUser.empty()) item->hProc = KeepProcessHandle(opened.Release());
  }
  InitCpuUsage(item->CPUData, ItemHandle(*item), &record);
  item->isSystem = IsSystemProcess(*item);
  return item;
}

}  // namespace

void FillProcessList(TProcessList& list, std::vector<TProcessIdentity>* known,
                     const std::vector<TProcessTimes>& records) {
  std::vector<TProcessIdentity> skip;
  if (known != nullptr) {
    skip = *known;
    std::sort(skip.begin(), skip.end(), IdentityIdLess);
  }
  std::vector<TProcessIdentity> snapshot;
  snapshot.reserve(records.size());
  for (const TProcessTimes& record : records) {
    const TProcessIdentity identity{record.id, record.created};
    snapshot.push_back(identity);
    if (known != nullptr && ContainsProcess(skip, identity)) continue;
    list.Add(MakeItem(record));
  }
  if (known != nullptr) *known = std::move(snapshot);
}

}  // namespace vsm
