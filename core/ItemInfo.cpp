/*
 * Looks up a score by its position in the item table, with a logged 0 for a bad index.
 */
#include "core/ItemInfo.h"

#include "engine/core/Log.h"

namespace tavlo {

int ItemInfo::ScoreAt(size_t index) const {
  if (index < lstItem.size()) return lstItem[index].score;
  Log::Error(Log::Cat("ItemInfo: no item ", index, " in a table of ", lstItem.size()));
  return 0;
}

}  // namespace tavlo
