// A document with a fresh style collection and an import to load RTF text into it.
#pragma once
#include <string>

#include "RVData.h"
#include "RVRTFProps.h"
#include "RVStyle.h"

struct ImportHarness {
  TRVStyle style;
  TCustomRVData doc{&style};
  TRVRTFReaderProperties props;

  ImportHarness() { InitDefaultStyle(style); }
  TRVRTFErrorCode Load(const std::string& rtf) {
    TBytesStream s(rtf.data(), rtf.size());
    return props.ReadFromStream(s, &doc, false);
  }
  const TCustomRVItemInfo& Item(int i) const { return *doc.GetItem(i); }
  const TFontInfo& TextStyleOf(int i) const { return style.TextStyles[doc.GetItemStyle(i)]; }
  const TParaInfo& ParaStyleOf(int i) const { return style.ParaStyles[doc.GetItemPara(i)]; }
  std::u16string Text(int i) const { return doc.GetItemTextW(i); }
};

/// Wraps a body in a minimal RTF document with an Arial font 0 and a red colour 1.
inline std::string Rtf(const std::string& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 " +
         body + "}";
}
