// Style templates for imported styles. The RTF style sheet is not turned into templates yet;
// in a document that uses templates, new styles follow its "Normal" (and, for hypertext,
// "Hyperlink") template.
#include "RVRTFProps.h"

void TRVRTFReaderProperties::DoStyleSheet(TRVRTFReader&) {}

void TRVRTFReaderProperties::ApplyTemplatesToTextStyle(TCustomRVFontInfo& t, int ParaNo,
                                                       bool Hypertext) {
  if (!CurrentRVData->UseStyleTemplates()) return;
  if (Hypertext)
    if (const TRVStyleTemplate* h = RVStyle->StyleTemplates.FindItemByName("Hyperlink"))
      t.StyleTemplateId = h->Id;
  const TParaInfos& ps = RVStyle->ParaStyles;
  if (ParaNo >= 0 && ParaNo < ps.Count()) t.ParaStyleTemplateId = ps[ParaNo].StyleTemplateId;
}

void TRVRTFReaderProperties::ApplyTemplatesToParaStyle(TCustomRVParaInfo& p) {
  if (!CurrentRVData->UseStyleTemplates()) return;
  if (const TRVStyleTemplate* normal = RVStyle->StyleTemplates.NormalStyleTemplate())
    p.StyleTemplateId = normal->Id;
}
