#pragma once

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

}  // namespace CataloguePage
