// Compact descriptions of imported tables and documents for the table and list tests.
#pragma once
#include <string>

#include "CodePage.h"
#include "RVData.h"
#include "TableItem.h"

/// Text of a document: paragraphs joined by "+", tables as "[" Shape "]".
std::string DocText(const TCustomRVData& d);

/// A table as rows joined by "/", each row its cells (covered slots left out) joined by "|",
/// a cell as its text with ":<colspan>x<rowspan>" when it spans.
inline std::string Shape(const TRVTableItemInfo& t) {
  std::string s;
  for (int r = 0; r < t.RowCount(); ++r) {
    if (r > 0) s += "/";
    bool first = true;
    for (int c = 0; c < t.ColCount(); ++c) {
      const TRVTableCellData* cell = t.Cells(r, c);
      if (!cell) continue;
      if (!first) s += "|";
      first = false;
      s += DocText(*cell);
      if (cell->ColSpan > 1 || cell->RowSpan > 1)
        s += ":" + std::to_string(cell->ColSpan) + "x" + std::to_string(cell->RowSpan);
    }
  }
  return s;
}

inline std::string DocText(const TCustomRVData& d) {
  std::string s;
  for (int i = 0; i < d.ItemCount(); ++i) {
    const TCustomRVItemInfo* item = d.GetItem(i);
    if (i > 0 && d.IsParaStart(i)) s += "+";
    if (item->StyleNo == rvsTable)
      s += "[" + Shape(static_cast<const TRVTableItemInfo&>(*item)) + "]";
    else if (item->IsText())
      s += Utf16ToUtf8(d.GetItemTextW(i));
  }
  return s;
}

/// The first table among the items of `d`, or null.
inline const TRVTableItemInfo* FirstTable(const TCustomRVData& d) {
  for (int i = 0; i < d.ItemCount(); ++i)
    if (d.GetItemStyle(i) == rvsTable) return static_cast<const TRVTableItemInfo*>(d.GetItem(i));
  return nullptr;
}
