#include "hardware/disk/DiskList.h"

#include "hardware/disk/VolumeExtents.h"

namespace vsm {

namespace {

std::string WithoutTrailingBackslash(const std::string& name) {
  return !name.empty() && name.back() == '\\' ? name.substr(0, name.size() - 1) : name;
}

std::vector<TDiskExtent> VolumeExtents(TVolumeSystem& system, const std::string& volume) {
  auto handle = system.OpenVolume(WithoutTrailingBackslash(volume));
  if (!handle) return {};
  auto reply = StorageRequestGrowing(*handle, kIoctlVolumeGetVolumeDiskExtents, kVolumeExtentsInitialSize,
                                     kVolumeExtentSize, kErrorInsufficientBuffer, kErrorMoreData);
  if (!reply) return {};
  return DecodeVolumeDiskExtents(*reply);
}

void FillVolumeDetails(TVolumeSystem& system, TDiskPartition& partition) {
  TVolumeDetails details = system.VolumeDetails(partition.GUID + "\\");
  partition.PathName = details.PathName;
  if (details.PathName.empty()) {
    partition.TotalSpace = partition.ExtentLength;
    return;
  }
  partition.VolumeName = details.VolumeName;
  partition.FileSystemName = details.FileSystemName;
  partition.TotalSpace = details.TotalSpace;
  partition.FreeAvailable = details.FreeAvailable;
  partition.TotalFree = details.TotalFree;
}

// A drive opened by number alone, not through a volume, counts as a disk only when it tells both
// its model and its size: an empty card-reader slot has no size, and a placeholder device (Wine's
// mount manager offers one with a made-up geometry) has no model.
bool DescribesItself(const THardDisk& disk) { return !disk.Name().empty() && disk.Size() > 0; }

// The numbers no volume led to: disks without a mounted volume, and the drives of systems whose
// volumes report no extents. Disk numbers are dense from 0 but a removed disk leaves a gap, so the
// search ends only after several numbers in a row that open nothing.
void AddDrivesByNumber(TVolumeSystem& system, TDiskList& list) {
  uint32_t missingInARow = 0;
  for (uint32_t number = 0; number < kMaxDiskNumber && missingInARow < kMissingDisksToStop; ++number) {
    if (list.FindDisk(number) != nullptr) {
      missingInARow = 0;
      continue;
    }
    auto handle = system.OpenPhysicalDrive(number);
    if (!handle) {
      ++missingInARow;
      continue;
    }
    missingInARow = 0;
    auto disk = std::make_unique<THardDisk>(number, std::move(handle));
    if (DescribesItself(*disk)) list.Add(std::move(disk));
  }
}

}  // namespace

THardDisk* TDiskList::FindDisk(uint32_t diskNumber) const {
  for (const auto& disk : items_) {
    if (disk->Index() == diskNumber) return disk.get();
  }
  return nullptr;
}

std::unique_ptr<TDiskList> EnumerateDisks(TVolumeSystem& system) {
  auto list = std::make_unique<TDiskList>();
  const auto volumes = system.Volumes().value_or(std::vector<std::string>{});
  for (const std::string& volume : volumes) {
    std::string guid = WithoutTrailingBackslash(volume);
    for (const TDiskExtent& extent : VolumeExtents(system, volume)) {
      THardDisk* disk = list->FindDisk(extent.DiskNumber);
      if (disk == nullptr) {
        auto handle = system.OpenPhysicalDrive(extent.DiskNumber);
        if (!handle) break;
        disk = &list->Add(std::make_unique<THardDisk>(extent.DiskNumber, std::move(handle)));
      }
      if (TDiskPartition* partition = disk->Partitions().AttachVolume(disk->IsDynamic(), extent, guid))
        FillVolumeDetails(system, *partition);
    }
  }
  AddDrivesByNumber(system, *list);
  return list;
}

}  // namespace vsm
