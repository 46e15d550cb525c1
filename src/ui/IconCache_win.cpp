#include "ui/IconCache_win.h"

#include <iterator>

namespace vsm {

TImage* TIconCache::Find(const std::string& exePath) {
  auto found = images_.find(exePath);
  if (found == images_.end()) found = images_.emplace(exePath, load_(exePath)).first;
  return found->second.get();
}

void TIconCache::Prune(const std::unordered_set<std::string>& inUse) {
  for (auto entry = images_.begin(); entry != images_.end();) {
    entry = inUse.count(entry->first) != 0 ? std::next(entry) : images_.erase(entry);
  }
}

}  // namespace vsm
