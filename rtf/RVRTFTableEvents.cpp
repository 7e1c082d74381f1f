// Table structure: opening and closing table levels as paragraphs change nesting, and the
// cell and row ends.
#include "RVRTF.h"

// Every table event passes through here. The marker is brought up to date first. processed starts
// true, so with no OnTable handler every event counts as handled; a handler may clear it to refuse
// the event.
bool TRVRTFReader::TableEvent(TRVRTFTableEventKind kind) {
  UpdateMarker();
  bool processed = true;
  if (OnTable) OnTable(*this, kind, processed);
  // AfterTableRow stays set after a row or table end until EmitText delivers the next run.
  // DoHidden reads it to skip a flush right after a row.
  AfterTableRow = kind == rvf_tbl_TableEnd || kind == rvf_tbl_TableForcedEnd || kind == rvf_tbl_RowEnd;
  return processed;
}

void TRVRTFReader::UpdateTableNesting(bool AllowClose) {
  const TRVRTFParaProperties& pp = State().ParaProps();
  const bool close = AllowClose && !pp.NoTableEv;
  const int32_t level = ParagraphTableLevel(pp);
  int32_t result = CurrentNestingLevel;
  // One TableStart goes out per missing level. Levels close only when AllowClose holds and the
  // paragraph's NoTableEv is off. Example: nesting 3 and paragraph level 1 give two TableEnd
  // events; if the handler refuses the second, the loop stops and CurrentNestingLevel stays 2.
  if (level > CurrentNestingLevel) {
    for (int32_t i = CurrentNestingLevel; i < level; ++i) TableEvent(rvf_tbl_TableStart);
    result = level;
  } else if (close && level < CurrentNestingLevel) {
    for (int32_t i = CurrentNestingLevel - level; i > 0; --i) {
      if (!TableEvent(rvf_tbl_TableEnd)) break;
      --result;
    }
  }
  CurrentNestingLevel = result;
}

void TRVRTFReader::CloseNoteTables() {
  for (int32_t i = CurrentNestingLevel; i > 0; --i)
    if (!TableEvent(rvf_tbl_TableEnd)) break;
  const TRVRTFParaProperties& pp = State().ParaProps();
  // The nesting then follows the paragraph's own level, however many ends the handler accepted.
  CurrentNestingLevel = ParagraphTableLevel(pp);
}

void TRVRTFReader::CloseHeaderFooterTables() {
  for (int32_t i = CurrentNestingLevel; i > 0; --i)
    if (!TableEvent(rvf_tbl_TableEnd)) break;
  CurrentNestingLevel = 0;
}

TRVRTFErrorCode TRVRTFReader::DoCellEnd() {
  // A cell end makes its paragraph a table paragraph: some writers leave out "\intbl" and
  // still mean a table ("\trowd\cellx1000 A\cell\row").
  TRVRTFParaProperties& pp = State().ParaProps();
  if (!pp.FInTable) pp.MarkInTable();
  UpdateTableNesting(true);
  // FEndingCell is true only while the cell's line end goes out, and it is cleared even when
  // OutputChar throws.
  FEndingCell = true;
  TRVRTFErrorCode ec;
  try {
    ec = OutputChar(13, true, true);
  } catch (...) {
    FEndingCell = false;
    throw;
  }
  FEndingCell = false;
  Position = rtf_ts_NewPara;
  TableEvent(rvf_tbl_CellEnd);
  return ec;
}

TRVRTFErrorCode TRVRTFReader::DoRowEnd() {
  State().RowProps().FinalizeCells();
  UpdateTableNesting(true);
  // Text still pending at the row end is dropped, not delivered.
  Text.clear();
  TextW.clear();
  TableEvent(rvf_tbl_RowEnd);
  return rtf_ec_OK;
}
