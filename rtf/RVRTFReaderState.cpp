// Group state: creation, copying at braces and reset before a read.
#include "RVRTFReaderState.h"

#include "Graphic.h"

// The character record comes from calling what RVRTFCharPropertiesClass() returns; the row record
// stays null until RowProps first asks for it.
TRVRTFReaderState::TRVRTFReaderState()
    : FCharProps(RVRTFCharPropertiesClass()()),
      FParaProps(std::make_unique<TRVRTFParaProperties>()),
      FSectProps(std::make_unique<TRVRTFSectionProperties>()) {}

TRVRTFReaderState::~TRVRTFReaderState() = default;

void TRVRTFReaderState::Assign(const TRVRTFReaderState& Source) {
  FDefLanguage = Source.FDefLanguage;
  FCharProps->Assign(*Source.FCharProps);
  FParaProps->Assign(*Source.FParaProps);
  FSectProps->Assign(*Source.FSectProps);
  // A source without a row record leaves none here either, so HasRowProps agrees; otherwise
  // RowProps creates the record if needed before the deep copy.
  if (Source.FRowProps)
    RowProps().Assign(*Source.FRowProps);
  else
    FRowProps.reset();
  FInNote = Source.FInNote;
  FCurrentBorderType = Source.FCurrentBorderType;
  rds = Source.rds;
  ris = Source.ris;
  // Mostly both are empty: no call then.
  if (!FFieldCode.empty() || !Source.FFieldCode.empty()) FFieldCode = Source.FFieldCode;
  FInHyperlink = Source.FInHyperlink;
  FFieldInserted = Source.FFieldInserted;
  FHFType = Source.FHFType;
}

namespace {
bool IsHyperlinkInstruction(const TRVUnicodeString& code) {
  static const std::u16string kHyperlink = u"HYPERLINK";
  size_t b = 0;
  // Spaces, tabs and line breaks before the word are skipped. The test is a case-sensitive prefix
  // match, and an empty or all-blank code compares an empty remainder and fails.
  while (b < code.size() && (code[b] == u' ' || code[b] == u'\t' || code[b] == u'\r' || code[b] == u'\n'))
    ++b;
  return code.compare(b, kHyperlink.size(), kHyperlink) == 0;
}
}  // namespace

// Example: with below inside a hyperlink, "PAGE" gives true, "" gives false, and " HYPERLINK x"
// gives true whatever below holds.
void TRVRTFReaderState::SetFieldCode(TRVUnicodeString code, const TRVRTFReaderState* below) {
  FFieldCode = std::move(code);
  if (FFieldCode.empty())
    FInHyperlink = false;
  else if (IsHyperlinkInstruction(FFieldCode))
    FInHyperlink = true;
  else
    FInHyperlink = below && below->FInHyperlink;
}

void TRVRTFReaderState::FieldCodeGrew(const TRVRTFReaderState* below) {
  // Only the start of an instruction decides; past it, characters change nothing (an
  // instruction of hundreds of leading blanks is not worth rescanning for).
  if (FFieldCode.size() <= 256) SetFieldCode(std::move(FFieldCode), below);
}

// Example: 10 cells, 20 tab stops, default markers and a 130-character field code cost 1 + 10 + 2
// + 11 + 2 = 26.
size_t TRVRTFReaderState::CopyCost() const {
  size_t cost = 1;
  if (FRowProps) cost += static_cast<size_t>(FRowProps->FCellProps.Count());
  if (FParaProps->FTabs) cost += static_cast<size_t>(FParaProps->FTabs->Count()) / 8;
  if (FSectProps->HasDefMarkerProps()) cost += 11;
  cost += FFieldCode.size() / 64;
  return cost;
}

// Unlike Assign, this also clears the per-read fields. The row record is dropped rather than
// reset, so HasRowProps turns false.
void TRVRTFReaderState::Reset() {
  FDefLanguage = 0;
  FCharProps->Reset(0, 0);
  FParaProps->Reset();
  FSectProps->Reset();
  FRowProps.reset();
  FFieldCode.clear();
  FInHyperlink = false;
  FBmkStartName.clear();
  FFieldPictureIncluded = false;
  FCurrentBorderType = rtf_bt_Para;
  DefFontNumber = 0;
  DefFontIndex = -1;
  FHFType = rtf_hf_MainText;
  FInvalidFieldPicture.reset();
  FFieldInserted = false;
  FInNote = false;
  rds = rdsNorm;
  ris = risNorm;
}
