// Renumbering a document's modification stamps.
#include <algorithm>
#include <vector>

#include "host/model/document.h"

namespace host {

void Document::RenumberStamps() {
    std::vector<uint64_t> used{0, stampCounter_};
    used.reserve(arts_.size() + 2);
    for (const auto& [value, art] : arts_) used.push_back(art->stamp_);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // 0 stays 0 (never changed); every other stamp becomes its rank.
    auto rank = [&used](uint64_t stamp) {
        return static_cast<uint64_t>(std::lower_bound(used.begin(), used.end(), stamp) - used.begin());
    };
    for (const auto& [value, art] : arts_) art->stamp_ = rank(art->stamp_);
    stampCounter_ = rank(stampCounter_);
}

}  // namespace host
