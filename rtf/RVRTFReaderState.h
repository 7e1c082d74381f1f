// The formatting and parser state of one RTF group; the reader keeps the innermost one
// current and a saved copy for every open brace.
#pragma once
#include <cstdint>
#include <memory>

#include "RVRTFCharProperties.h"
#include "RVRTFParaProperties.h"
#include "RVRTFRowProperties.h"
#include "RVRTFSectionProperties.h"
#include "RVRTFTypes.h"
#include "RVStrings.h"

class TGraphic;

class TRVRTFReaderState {
 public:
  TRVRTFReaderState();
  ~TRVRTFReaderState();
  TRVRTFReaderState(const TRVRTFReaderState&) = delete;
  TRVRTFReaderState& operator=(const TRVRTFReaderState&) = delete;

  /// Copies what a group saves and restores (records deeply, destination, input state,
  /// field instruction, note and header/footer flags). DefFontNumber, DefFontIndex,
  /// the bookmark name and the kept field picture are not copied: they live for the read.
  void Assign(const TRVRTFReaderState& Source);
  /// Back to the state of a new read.
  void Reset();
  /// What copying this state costs beyond its fixed part, in units of about one table cell:
  /// the row's cells, the tab stops, the section's default markers and the field code.
  size_t CopyCost() const;

  const TRVRTFParaProperties& ParaProps() const { return *FParaProps; }
  TRVRTFParaProperties& ParaProps() { return *FParaProps; }
  const TRVRTFCharProperties& CharProps() const { return *FCharProps; }
  TRVRTFCharProperties& CharProps() { return *FCharProps; }
  const TRVRTFSectionProperties& SectProps() const { return *FSectProps; }
  TRVRTFSectionProperties& SectProps() { return *FSectProps; }
  /// The row record, created on first use (inline: every cell and border keyword asks).
  TRVRTFRowProperties& RowProps() {
    if (!FRowProps) FRowProps = std::make_unique<TRVRTFRowProperties>();
    return *FRowProps;
  }
  bool HasRowProps() const { return FRowProps != nullptr; }
  const TRVUnicodeString& FieldCode() const { return FFieldCode; }
  bool InHyperlink() const { return FInHyperlink; }
  /// Sets the field code; `below` is the group state under this one (null for none), whose
  /// answer counts when this instruction is neither empty nor a HYPERLINK.
  void SetFieldCode(TRVUnicodeString code, const TRVRTFReaderState* below);
  /// Brings InHyperlink up to date after characters were added to the field code.
  void FieldCodeGrew(const TRVRTFReaderState* below);
  uint32_t DefLanguage() const { return FDefLanguage; }

  // Saved and restored per group.
  uint32_t FDefLanguage = 0;
  std::unique_ptr<TRVRTFCharProperties> FCharProps;
  std::unique_ptr<TRVRTFParaProperties> FParaProps;
  std::unique_ptr<TRVRTFSectionProperties> FSectProps;
  std::unique_ptr<TRVRTFRowProperties> FRowProps;
  bool FInNote = false;
  TRVRTFCurrentBorderType FCurrentBorderType = rtf_bt_Para;
  TRTFrds rds = rdsNorm;
  TRTFris ris = risNorm;
  TRVUnicodeString FFieldCode;
  // The group lies in the result of a HYPERLINK field, directly or through fields nested in
  // it: what looking down the open groups for the nearest HYPERLINK instruction (before one
  // without an instruction) would find. Kept with the field code, so asking costs nothing.
  bool FInHyperlink = false;
  bool FFieldInserted = false;
  TRVRTFHeaderFooterType FHFType = rtf_hf_MainText;

  // Not saved: these keep their value across the end of a group.
  TRVUnicodeString FBmkStartName;
  bool FFieldPictureIncluded = false;
  std::unique_ptr<TGraphic> FInvalidFieldPicture;
  int32_t DefFontNumber = 0;
  int32_t DefFontIndex = -1;
};
