#pragma once
// Program icons by executable path for the lists of running processes. A path without an icon is
// kept as such, so its file is not opened again on each look-up. Each image holds GDI objects, so
// the owner prunes the paths no running process uses after each pass over the processes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "ui/Image_win.h"

namespace vsm {

class TIconCache {
 public:
  // Reads a file's icon; null when it has none.
  using TLoad = std::function<std::unique_ptr<TImage>(const std::string& exePath)>;
  explicit TIconCache(TLoad load) : load_(std::move(load)) {}

  // The path's image, read on its first look-up; null when the file has none.
  TImage* Find(const std::string& exePath);
  // Destroys the images of the paths not in `inUse`. A pointer from Find stays valid only while
  // its path is in use: rows keep paths and look their icons up when they paint.
  void Prune(const std::unordered_set<std::string>& inUse);
  void Clear() { images_.clear(); }
  size_t Size() const { return images_.size(); }

 private:
  TLoad load_;
  std::map<std::string, std::unique_ptr<TImage>> images_;
};

}  // namespace vsm
