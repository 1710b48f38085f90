#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"

// The paging shared by the encyclopedia and the skill list: fixed pages over a master table,
// wrapping from the last page to the first and back.
namespace CataloguePage {

// The last page of `rows` rows, `perPage` a page (page 0 when there are none).
constexpr int Last(int rows, int perPage) { return rows > 0 ? (rows - 1) / perPage : 0; }

// A page index moved one step too far comes round: below the first page is the last, past the
// last is the first.
constexpr int Wrap(int pgIdx, int rows, int perPage) {
  const int last = Last(rows, perPage);
  if (pgIdx < 0) pgIdx = last;
  if (pgIdx > last) pgIdx = 0;
  return pgIdx;
}

// Shows page `pgIdx` (already wrapped) of `rows` rows on the page's entry objects: every entry is
// hidden, then each entry with a row on this page is shown and handed to fill(entry, row index).
// A layout with fewer entries than a page shows what it can.
template <class Fill>
void ShowPage(std::vector<engine::GameObject>& lst, int rows, int pgIdx, int perPage, Fill fill) {
  for (engine::GameObject& entry : lst) entry.setActive(false);
  const int first = pgIdx * perPage;
  for (int n = first; n < rows && n < first + perPage; ++n) {
    const size_t slot = static_cast<size_t>(n - first);
    if (slot >= lst.size()) break;
    lst[slot].setActive(true);
    fill(lst[slot], static_cast<size_t>(n));
  }
}

// The page label: "3 / 9".
inline std::string PageText(int pgIdx, int rows, int perPage) {
  return std::to_string(pgIdx + 1) + " / " + std::to_string(Last(rows, perPage) + 1);
}

}  // namespace CataloguePage
