// The reader's frame: buffered input, the main character loop, the group stack and the end
// of destinations.
#include "RVRTF.h"

#include <algorithm>
#include <exception>

#include "Graphic.h"
#include "RVRTFByteClass.h"
#include "RVRTFKeywords.h"


namespace {
constexpr size_t kBufferSize = 4096;
constexpr int kProgressRefills = 500;
constexpr int64_t kProgressMinSize = 20480;
// A saved state costs about kStateUnitBytes per unit of TRVRTFReaderState::CopyCost and a
// fixed part of kStateFixedUnits units. Saved states may hold kSavedBudgetBase bytes plus
// kSavedBudgetPerInputByte per input byte; the copying at braces may move kCopyBudgetBase
// units plus kCopyBudgetPerInputByte per input byte. Real documents stay far below both
// (the real-world corpus needs less than one unit of copying per input byte).
constexpr uint64_t kStateUnitBytes = 128;
constexpr uint64_t kStateFixedUnits = 8;
constexpr uint64_t kSavedBudgetBase = uint64_t(32) << 20;
constexpr uint64_t kSavedBudgetPerInputByte = 16;
constexpr uint64_t kCopyBudgetBase = uint64_t(1) << 20;
constexpr uint64_t kCopyBudgetPerInputByte = 16;
}  // namespace

TRVRTFReader::TRVRTFReader() : FRTFState(std::make_unique<TRVRTFReaderState>()) {}

TRVRTFReader::~TRVRTFReader() { Clear(); }

TRVRTFReaderState* TRVRTFReader::SavedState(size_t fromTop) {
  if (fromTop >= SaveCount) return nullptr;
  return SaveList[SaveCount - 1 - fromTop].get();
}

void TRVRTFReader::Clear() {
  FTmpString.clear();
  FStyleSheet.Clear();
  FFontTable.Clear();
  FColorTable.Clear();
  FListTable.Clear();
  FListOverrideTable.Clear();
  SaveList.clear();
  SaveCount = 0;
  SavedCost.clear();
  SavedCostTotal = 0;
  FRTFState->Reset();
  Text.clear();
  TextW.clear();
  Position = rtf_ts_NewPara;
  UseLastChar = false;
  FPicture.reset();
  FObject.reset();
  FMarkerProps.reset();
  FCodePage = FDefCodePage;
  FAnsiCodePageGiven = false;
  SkipNext = 0;
  cGroup = 0;
  CurrentNestingLevel = 0;
  ForceEvenEmptyNewLine = false;
  ++FStateVersion;
  if (FPixelsPerInch == 0) FPixelsPerInch = RVGetScreenPixelsPerInch();
  ShpPictInserted = false;
  ObjectInserted = false;
  AfterTableRow = false;
}

TRVRTFErrorCode TRVRTFReader::ReadFromFile(const std::string& AFileName) {
  std::unique_ptr<TFileStream> file;
  try {
    file = std::make_unique<TFileStream>(AFileName);
  } catch (...) {
    return rtf_ec_FileOpenError;
  }
  return ReadFromStream(*file);
}

TRVRTFErrorCode TRVRTFReader::ReadFromStream(TStream& AStream) {
  TRVRTFErrorCode result;
  try {
    Stream = &AStream;
    StreamSize = AStream.Size();
    Clear();
    InputString.assign(kBufferSize + 1 + kBufferPadding, 0);
    InputString[0] = kBufferGuard;
    InputStringLength = 0;
    InputStringIndex = 0;
    int64_t remaining = std::max<int64_t>(0, StreamSize - AStream.Position());
    SavedCost.clear();
    SavedCostTotal = 0;
    CopyWork = 0;
    StyleSheetBytes = 0;
    SavedCostBudget = (kSavedBudgetBase + kSavedBudgetPerInputByte * static_cast<uint64_t>(remaining)) /
                      kStateUnitBytes;
    CopyWorkBudget = kCopyBudgetBase + kCopyBudgetPerInputByte * static_cast<uint64_t>(remaining);
    FCallProgress = StreamSize > kProgressMinSize && OnProgress != nullptr;
    if (FCallProgress) OnProgress(*this, rvprtfprStarting, 0);
    FProgress = 0;
    FProgressCounter = kProgressRefills;
    result = ParseLoop();
  } catch (...) {
    result = rtf_ec_Exception;
  }
  InputString.clear();
  InputString.shrink_to_fit();
  InputStringLength = 0;
  InputStringIndex = 0;
  if (FCallProgress) {
    try {
      OnProgress(*this, rvprtfprEnding, 0);
    } catch (...) {
      if (result == rtf_ec_OK) result = rtf_ec_Exception;
    }
  }
  Stream = nullptr;
  return result;
}

// ---------------------------------------------------------------------------------------------
// Buffered input

void TRVRTFReader::RefillInput() {
  if (FCallProgress && --FProgressCounter == 0) {
    FProgressCounter = kProgressRefills;
    int64_t pos = Stream->Position();
    int32_t percent = StreamSize > 0 ? static_cast<int32_t>((pos * 100 + StreamSize / 2) / StreamSize) : 0;
    if (percent != FProgress) {
      FProgress = percent;
      OnProgress(*this, rvprtfprRunning, static_cast<uint8_t>(percent));
    }
  }
  int64_t remaining = StreamSize - Stream->Position();
  size_t n = remaining < static_cast<int64_t>(kBufferSize) ? static_cast<size_t>(std::max<int64_t>(remaining, 0))
                                                          : kBufferSize;
  // A stream may hand out fewer bytes than asked for (a pipe does); one that hands out none
  // before its end has failed, and the read ends with rtf_ec_Exception.
  const size_t got = n > 0 ? Stream->Read(InputString.data(), n) : 0;
  if (n > 0 && got == 0) throw EStreamError("Stream read error");
  InputStringLength = got;
  InputStringIndex = 0;
  InputString[got] = kBufferGuard;
}

bool TRVRTFReader::StreamExhausted() const { return Stream->Position() >= StreamSize; }

// ---------------------------------------------------------------------------------------------
// Main loop

using rvrtf::HexDigitValue;
using rvrtf::IsGroupStop;
using rvrtf::IsTextStop;

TRVRTFErrorCode TRVRTFReader::ParseLoop() {
  int hexDigits = 2;
  int hexValue = 0;
  TRVRTFErrorCode ec = rtf_ec_OK;
  while (!InputExhausted()) {
    uint8_t ch = ReadNextChar();
    TRVRTFReaderState& st = *FRTFState;
    if (st.ris == risBin) {
      ec = PutChar(ch);
      if (ec != rtf_ec_OK) return StopOnError(ec);
      if (--cbBin < 1) st.ris = risNorm;
      continue;
    }
    switch (ch) {
      case '\n':
      case '\r':
        continue;
      case '\\':
        ec = ScanControlWord();
        break;
      case '{':
        SkipNext = 0;
        ec = BeginGroup();
        break;
      case '}':
        SkipNext = 0;
        ec = EndGroup();
        if (ec == rtf_ec_OK && cGroup == 0) goto done;
        break;
      default:
        if (st.ris == risNorm) {
          if (SkipNext > 0) {
            --SkipNext;
            break;
          }
          // Plain text with nothing in the way: PutChar would only append the byte.
          if (st.rds == rdsNorm && !IsTextStop(ch) && TextW.empty() && TablesInLine()) {
            Text.push_back(static_cast<char>(ch));
            AppendPlainRun();
            break;
          }
          ec = PutChar(ch);
          if (ec != rtf_ec_OK) break;
          if (st.rds == rdsNorm && TextW.empty() && !UseLastChar && TablesInLine()) {
            AppendPlainRun();
          } else if (st.rds == rdsSkip && !UseLastChar) {
            ec = SkipGroupBytes();
          }
        } else if (st.ris == risHex) {
          int d = HexDigitValue(ch);
          if (d < 0) {
            ec = rtf_ec_InvalidHex;
            break;
          }
          hexValue = hexValue * 16 + d;
          if (--hexDigits == 0) {
            uint8_t b = static_cast<uint8_t>(hexValue & 0xFF);
            hexDigits = 2;
            hexValue = 0;
            st.ris = risNorm;
            if (SkipNext > 0)
              --SkipNext;
            else
              ec = PutChar(b);
          }
        } else {
          ec = rtf_ec_Assertion;
        }
        break;
    }
    if (ec != rtf_ec_OK) return StopOnError(ec);
  }
done:
  // The input ended inside a group: pending text is delivered too (the result stays the
  // unclosed group), where its paragraph belongs, before the tables still open are ended.
  if (cGroup > 0) OutputChar(0, true, true);
  CloseOpenParts();
  if (FColorTable.Count() > 0) FColorTable.Delete(FColorTable.Count() - 1);
  if (cGroup > 0) return rtf_ec_UnmatchedBrace;
  if (!Text.empty()) return OutputChar(0, true, true);
  return rtf_ec_OK;
}

// A read that stops on an error still keeps what it read: pending text goes where its
// paragraph belongs, the last marker is completed and tables still open are ended, so their
// cells reach the document. The result is the error.
TRVRTFErrorCode TRVRTFReader::StopOnError(TRVRTFErrorCode ec) {
  OutputChar(0, true, true);  // a second error changes nothing: the first is the result
  CloseOpenParts();
  return ec;
}

// Every end of a read completes the last marker and ends the tables still open.
void TRVRTFReader::CloseOpenParts() {
  UpdateMarker();
  for (int32_t i = CurrentNestingLevel; i > 0; --i) TableEvent(rvf_tbl_TableForcedEnd);
}

// The rest of a run of plain text goes straight into the pending buffer: what PutChar would
// do byte by byte, since nothing changes within the run.
void TRVRTFReader::AppendPlainRun() {
  size_t i = InputStringIndex;
  const uint8_t* buf = InputString.data();
  while (!IsTextStop(buf[i])) ++i;
  if (i > InputStringIndex) {
    Text.append(reinterpret_cast<const char*>(buf + InputStringIndex), i - InputStringIndex);
    InputStringIndex = i;
  }
}

// In a skipped destination nothing but braces, backslashes and "\bin" data matter: step over
// the rest of the buffer in one go.
TRVRTFErrorCode TRVRTFReader::SkipGroupBytes() {
  size_t i = InputStringIndex;
  const uint8_t* buf = InputString.data();
  while (!IsGroupStop(buf[i])) ++i;
  InputStringIndex = i;
  return rtf_ec_OK;
}

// ---------------------------------------------------------------------------------------------
// Groups

TRVRTFErrorCode TRVRTFReader::BeginGroup() {
  const size_t cost = FRTFState->CopyCost();
  if (SavedCostTotal + cost + kStateFixedUnits > SavedCostBudget || CopyWork + cost > CopyWorkBudget)
    return rtf_ec_StackOverflow;
  try {
    if (SaveCount == SaveList.size()) SaveList.push_back(std::make_unique<TRVRTFReaderState>());
    SavedCost.push_back(cost + kStateFixedUnits);
  } catch (const std::bad_alloc&) {
    return rtf_ec_StackOverflow;
  }
  SavedCostTotal += cost + kStateFixedUnits;
  CopyWork += cost;
  TRVRTFReaderState& saved = *SaveList[SaveCount];
  saved.Assign(*FRTFState);
  ++SaveCount;
  FRTFState->ris = risNorm;
  ++cGroup;
  if (FRTFState->rds == rdsStyleSheet) {
    // An entry costs a few hundred bytes for two bytes of input ("{}"); past the budget, the
    // groups of further entries are skipped so memory stays in proportion to the input.
    constexpr uint64_t kEntryBytes =
        sizeof(TRVRTFStyleSheetEntry) + sizeof(TRVRTFCharProperties) + sizeof(TRVRTFParaProperties) + 64;
    if (StyleSheetBytes + kEntryBytes > SavedCostBudget * kStateUnitBytes) {
      FRTFState->rds = rdsSkip;
      return rtf_ec_OK;
    }
    StyleSheetBytes += kEntryBytes;
    FStyleSheet.AddNew().FStyleType = rtf_sst_Par;
    FRTFState->rds = rdsStyleSheetEntry;
    FTmpString.clear();
  }
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::EndGroup() {
  if (SaveCount == 0) return rtf_ec_StackUnderflow;
  if (SaveCount == 1) {
    UpdateMarker();
    if (OnEndParsing) OnEndParsing(*this);
  }
  TRVRTFReaderState& st = *FRTFState;
  TRVRTFReaderState& Source = *SaveList[SaveCount - 1];
  const TRTFrds closing = st.rds;
  if (closing == rdsStyleSheetEntry && Source.rds == rdsStyleSheet && FStyleSheet.Count() > 0)
    FStyleSheet.Items(FStyleSheet.Count() - 1).Assign(st);
  if (closing == rdsFldInst) {
    Source.SetFieldCode(st.FFieldCode, SaveCount >= 2 ? SaveList[SaveCount - 2].get() : nullptr);
    st.FInHyperlink = Source.FInHyperlink;
    Source.FFieldInserted = st.FFieldInserted;
  }
  const bool LeavingNote = st.FInNote && !Source.FInNote;
  TRVRTFErrorCode ec;
  if (closing == rdsNorm) {
    if (LeavingNote) {
      ec = OutputChar(13, false, false);
      if (ec != rtf_ec_OK) return ec;
      Position = rtf_ts_ContinuePara;
    } else {
      ec = OutputChar(0, false, false);
      if (ec != rtf_ec_OK) return ec;
    }
  }
  if (closing != Source.rds) {
    ec = EndDestination(closing);
    if (ec != rtf_ec_OK) return ec;
  }
  if (st.FHFType != Source.FHFType && st.FHFType >= rtf_hf_Header && st.FHFType <= rtf_hf_FooterF &&
      OnHeaderFooter) {
    CloseHeaderFooterTables();
    bool supported = false;
    OnHeaderFooter(*this, st.FHFType, false, supported);
  }
  if (closing == rdsFldInst && st.FFieldInserted) Source.FFieldInserted = true;
  // Section defaults of old-style numbering are set inside their own "{\*\pnseclvlN ...}"
  // group; carry them out of it, or they could never be used.
  if (closing == rdsPNSecLvl && Source.rds != rdsPNSecLvl && st.SectProps().HasDefMarkerProps()) {
    auto& to = Source.SectProps().DefMarkerPropsList();
    const auto& from = st.SectProps().DefMarkerPropsList();
    for (size_t i = 0; i < to.size(); ++i) to[i].Assign(from[i], false);
  }
  CopyWork += Source.CopyCost();
  st.Assign(Source);
  ++FStateVersion;
  if (LeavingNote) {
    CloseNoteTables();
    if (OnNote) OnNote(*this, rtf_ne_End, Position);
  }
  if (closing == rdsPN && st.rds != rdsPN) ApplyMarkerAtGroupEnd();
  --SaveCount;
  SavedCostTotal -= SavedCost.back();
  SavedCost.pop_back();
  --cGroup;
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::EndDestination(TRTFrds closing) {
  switch (closing) {
    case rdsFontTable:
      ++FFontTableVersion;
      if (FFontTable.Count() > 0) {
        auto& name = FFontTable.Items(FFontTable.Count() - 1).Name;
        name += ConvertTmpString();
      }
      FTmpString.clear();
      FFontTable.TrimCharsetSuffixes();
      return rtf_ec_OK;
    case rdsStyleSheet:
      FStyleSheet.CalculateLinks();
      if (OnStyleSheet) OnStyleSheet(*this);
      return rtf_ec_OK;
    case rdsStyleSheetEntry:
      if (FStyleSheet.Count() > 0) FStyleSheet.Items(FStyleSheet.Count() - 1).FName += ConvertTmpString();
      FTmpString.clear();
      return rtf_ec_OK;
    case rdsPict:
      return PictureEnd();
    case rdsObject:
      FObject.reset();
      return rtf_ec_OK;
    case rdsObjData:
      return ObjectDataEnd();
    case rdsBmkStart: {
      FRTFState->FBmkStartName += ConvertTmpString();
      if (OnBookmarkStart) OnBookmarkStart(*this, FRTFState->FBmkStartName);
      FRTFState->FBmkStartName.clear();
      return rtf_ec_OK;
    }
    case rdsAuthor:
      FDocProps.FAuthor += ConvertTmpString();
      return rtf_ec_OK;
    case rdsTitle:
      FDocProps.FTitle += ConvertTmpString();
      return rtf_ec_OK;
    case rdsDocComm:
      FDocProps.FComments += ConvertTmpString();
      return rtf_ec_OK;
    case rdsField:
      return FieldEnd();
    case rdsFldInst:
      return FieldInstructionEnd();
    case rdsListLevelText:
    case rdsListLevelNumbers:
      return ListLevelTextEnd(closing);
    case rdsLO:
      ListOverrideEnd();
      return rtf_ec_OK;
    default:
      return rtf_ec_OK;
  }
}

TRVRTFErrorCode TRVRTFReader::HandleSpecial(TRVRTFSpecialCode action) {
  TRVRTFReaderState& st = *FRTFState;
  if ((st.rds == rdsSkip || st.rds == rdsUpr) && action != specBin) return rtf_ec_OK;
  switch (action) {
    case specBin:
      // "\bin" without a positive count announces no data: the next byte is ordinary input.
      if (lParam > 0) {
        st.ris = risBin;
        cbBin = lParam;
      }
      return rtf_ec_OK;
    case specHexChar:
      st.ris = risHex;
      return rtf_ec_OK;
    case specSkipUnknown:
      fSkipDestIfUnk = true;
      return rtf_ec_OK;
    default:
      return rtf_ec_BadTable;
  }
}
