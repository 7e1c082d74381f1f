// Style templates: the RTF style sheet turned into the document's templates, and the template
// each text and paragraph style the import adds points to.
#include <utility>

#include "CodePage.h"
#include "DocViewError.h"
#include "RVRTFProps.h"
#include "RVStrings.h"

namespace {

bool ValidIndex(int32_t index, int32_t count) { return index >= 0 && index < count; }

// The properties a template sets: those that differ from its parent's style, or from the
// defaults when it has none. The links to templates are never a template's own formatting.
void CalculateValidProperties(TRVStyleTemplate& t, const TRVStyleTemplate* parent) {
  // Defaults are what a template without a parent is compared against, so it sets only what
  // differs from a freshly made style.
  const TFontInfo defaultText;
  const TParaInfo defaultPara;
  // DifferentProperties yields the set of properties whose values differ; the exclusions below
  // only remove from it.
  TRVFontInfoProperties text = t.TextStyle.DifferentProperties(parent ? parent->TextStyle : defaultText);
  text.Exclude(rvfiStyleTemplateId);
  text.Exclude(rvfiParaStyleTemplateId);
  // Only a character template with no parent gets these exclusions, so a 12-point Times New Roman
  // character style sets neither size nor font, and its text keeps what the paragraph gives.
  if (t.Kind == rvstkText && !parent) {
    // Word leaves a character style's size and font at the document defaults it assumes.
    if (t.TextStyle.Size == 12) text.Exclude(rvfiSize);
    if (AsciiLower(t.TextStyle.FontName) == "times new roman") text.Exclude(rvfiFontName);
  }
  t.ValidTextProperties = text;
  // A text template never sets paragraph properties, whatever its ParaStyle holds.
  if (t.Kind == rvstkText) {
    t.ValidParaProperties = TRVParaInfoProperties{};
  } else {
    TRVParaInfoProperties para = t.ParaStyle.DifferentProperties(parent ? parent->ParaStyle : defaultPara);
    para.Exclude(rvpiStyleTemplateId);
    t.ValidParaProperties = para;
  }
}

}  // namespace

// Map goes from style sheet index to collection index, with -1 for entries that give no template.
// Three passes are needed because a parent or next style may come later in the sheet than the
// entry naming it, and the parent must be known before pass 3 compares against it.
void TRVRTFReaderProperties::BuildStyleTemplates(TRVStyleTemplateCollection& Collection,
                                                 std::vector<int>& Map) {
  TRVRTFStyleSheet& sheet = Reader->StyleSheet();
  const int32_t n = sheet.Count();
  Collection.Clear();
  // Every entry starts unmapped; assign also drops any earlier contents.
  Map.assign(static_cast<size_t>(n), -1);
  // Pass 1: paragraph styles and unlinked character styles become templates.
  for (int32_t i = 0; i < n; ++i) {
    TRVRTFStyleSheetEntry& e = sheet.Items(i);
    const std::string name = Utf16ToUtf8(e.FName);
    const bool para = e.FStyleType == rtf_sst_Par;
    // A linked character style gets no template of its own here: pass 2 points it at its paragraph
    // style's template. Table and other sheet types are skipped.
    const bool text = e.FStyleType == rtf_sst_Char && e.FLinkIndex < 0 && name != "Default Paragraph Font";
    if (!para && !text) continue;
    TRVStyleTemplate& t = Collection.Add();
    t.Name = name;
    t.QuickAccess = e.FQuickAccess;
    t.Kind = text ? rvstkText : (e.FLinkIndex < 0 ? rvstkPara : rvstkParaText);
    FillTextStyleFromRTF(e.CharProps(), t.TextStyle, -1, false);
    const TRVParaBorderResult border = ConvertParaBorder(e.ParaProps());
    FillParaStyleFromRTF(e.ParaProps(), t.ParaStyle, border);
    // Add appends, so the new template's index is the count less one.
    Map[static_cast<size_t>(i)] = Collection.Count() - 1;
  }
  // Pass 2: linked character styles share their paragraph style's template; parents and
  // next styles become Ids.
  for (int32_t i = 0; i < n; ++i) {
    // A link to an entry that made no template leaves the character style at -1.
    const TRVRTFStyleSheetEntry& e = std::as_const(sheet).Items(i);
    if (e.FStyleType == rtf_sst_Char && ValidIndex(e.FLinkIndex, n))
      Map[static_cast<size_t>(i)] = Map[static_cast<size_t>(e.FLinkIndex)];
    const int k = Map[static_cast<size_t>(i)];
    if (k < 0) continue;
    TRVStyleTemplate& t = Collection[k];
    if (ValidIndex(e.FBasedOnIndex, n) && Map[static_cast<size_t>(e.FBasedOnIndex)] >= 0) {
      const TRVStyleTemplate& parent = Collection[Map[static_cast<size_t>(e.FBasedOnIndex)]];
      // A linked character style based on its own paragraph style maps to the same template; it
      // must not become its own parent.
      if (&parent != &t) {
        t.ParentId = parent.Id;
        // A text template under a paragraph-and-text template takes that kind too.
        if (t.Kind == rvstkText && parent.Kind == rvstkParaText) t.Kind = rvstkParaText;
      }
    }
    // A style naming itself as next gets no NextId.
    if (ValidIndex(e.FNextIndex, n) && e.FNextIndex != i && Map[static_cast<size_t>(e.FNextIndex)] >= 0)
      t.NextId = Collection[Map[static_cast<size_t>(e.FNextIndex)]].Id;
  }
  // Pass 3: what each template sets.
  for (int k = 0; k < Collection.Count(); ++k) {
    TRVStyleTemplate& t = Collection[k];
    // The parent's full TextStyle and ParaStyle are compared, not its valid properties, so the
    // order of this pass does not matter.
    CalculateValidProperties(t, t.ParentId >= 0 ? Collection.FindItemById(t.ParentId) : nullptr);
  }
}

void TRVRTFReaderProperties::DoStyleSheet(TRVRTFReader&) {
  // Without a map nothing is built, and later calls leave styles unlinked to the sheet.
  if (!FStyleTemplateMap) return;
  // These pointers refer to templates of the collection rebuilt or merged below and would dangle.
  FRTFParaStyleTemplate = nullptr;
  FParaStyleTemplate = nullptr;
  // Templates remembered for open tables and notes belong to the collection about to change.
  for (auto& info : SubDataList) info->RTFParaStyleTemplate = info->ParaStyleTemplate = nullptr;
  if (InsertFlag) {
    // A second style sheet during an insertion would build a second RTF collection, so it is
    // refused.
    if (FRTFStyleTemplates) throw EDocViewError("RTF must have a single style sheet");
    FRTFStyleTemplates = std::make_unique<TRVStyleTemplateCollection>();
    FStyleTemplateToTemplateMap = std::make_unique<std::vector<int>>();
    // MergeWith fills the second map, from RTF template index to document template index, which
    // the Apply methods read.
    BuildStyleTemplates(*FRTFStyleTemplates, *FStyleTemplateMap);
    RVStyle->StyleTemplates.MergeWith(*FRTFStyleTemplates, *FStyleTemplateToTemplateMap);
    return;
  }
  // A plain load: the document's templates become the RTF's, and its styles start again from
  // one text and one paragraph style that follow the Normal template.
  BuildStyleTemplates(RVStyle->StyleTemplates, *FStyleTemplateMap);
  // The Unicode flag of the old first text style survives the clearing; with no text styles it is
  // false.
  const bool unicode = RVStyle->TextStyles.Count() > 0 && RVStyle->TextStyles[0].Unicode;
  RVStyle->TextStyles.Clear();
  TFontInfo& text = RVStyle->TextStyles.Add();
  text.Unicode = unicode;
  RVStyle->ParaStyles.Clear();
  TParaInfo& para = RVStyle->ParaStyles.Add();
  if (const TRVStyleTemplate* normal = RVStyle->StyleTemplates.NormalStyleTemplate()) {
    normal->ApplyToParaStyle(para);
    normal->ApplyToTextStyle(text, normal);
    text.ParaStyleTemplateId = normal->Id;
  }
  RVData->AfterAddStyle(&text);
  RVData->AfterAddStyle(&para);
  // Style numbers remembered earlier point into the lists just cleared.
  ForgetStyleChoices();
}

// The RTF side goes first and the document side second, so the document template's formatting
// wins. With no character template, the paragraph templates of the current paragraph stand in on
// each side.
void TRVRTFReaderProperties::ReplaceTemplateFormatting(TCustomRVFontInfo& t,
                                                       const TRVStyleTemplate* rtfText,
                                                       const TRVStyleTemplate* docText) {
  // The RTF's own template loses its formatting from the style, the document's is applied.
  if (rtfText)
    rtfText->UpdateModifiedTextStyleProperties(t, FRTFParaStyleTemplate);
  else if (FRTFParaStyleTemplate)
    FRTFParaStyleTemplate->UpdateModifiedTextStyleProperties(t, nullptr);
  if (docText)
    docText->ApplyToTextStyle(t, FParaStyleTemplate);
  else if (FParaStyleTemplate)
    FParaStyleTemplate->ApplyToTextStyle(t, nullptr);
}

// This reads FRTFParaStyleTemplate and FParaStyleTemplate, so ApplyTemplatesToParaStyle must run
// first for the text's paragraph.
void TRVRTFReaderProperties::ApplyTemplatesToTextStyle(TCustomRVFontInfo& t, int ParaNo,
                                                       bool Hypertext) {
  const TRVStyleTemplateCollection& templates = RVStyle->StyleTemplates;
  // In target mode formatting is copied from templates instead of linking the style by Id.
  const bool target = RVData->StyleTemplateInsertMode() == rvstimUseTargetFormatting;
  bool applied = false;
  if (FStyleTemplateMap) {
    const int32_t entry = Reader->RTFState().CharProps().FStyleSheetIndex;
    // An example of an insertion: sheet entry 3 has Map[3] = 1, the second map gives 4, and
    // outside target mode the style takes the Id of document template 4.
    const int k = ValidIndex(entry, static_cast<int32_t>(FStyleTemplateMap->size()))
                      ? (*FStyleTemplateMap)[static_cast<size_t>(entry)]
                      : -1;
    if (k >= 0) {
      applied = true;
      if (FStyleTemplateToTemplateMap && FRTFStyleTemplates) {
        const int d = (*FStyleTemplateToTemplateMap)[static_cast<size_t>(k)];
        const TRVStyleTemplate* doc = d >= 0 && d < templates.Count() ? &templates[d] : nullptr;
        if (!target) {
          if (doc) t.StyleTemplateId = doc->Id;
        } else {
          ReplaceTemplateFormatting(t, &std::as_const(*FRTFStyleTemplates)[k], doc);
        }
      } else if (k < templates.Count()) {
        t.StyleTemplateId = templates[k].Id;
      }
    } else if (entry < 0 && FStyleTemplateToTemplateMap && target) {
      applied = true;
      ReplaceTemplateFormatting(t, nullptr, nullptr);
    }
  } else if (CurrentRVData->UseStyleTemplates()) {
    applied = true;
    // Without a sheet, hyperlink text takes a template named "Hyperlink" when the document has
    // one.
    if (Hypertext)
      if (const TRVStyleTemplate* h = templates.FindItemByName("Hyperlink")) t.StyleTemplateId = h->Id;
  }
  const TParaInfos& ps = RVStyle->ParaStyles;
  // Only a style touched by templates learns its paragraph's template, and only for a valid
  // paragraph number.
  if (applied && ParaNo >= 0 && ParaNo < ps.Count()) t.ParaStyleTemplateId = ps[ParaNo].StyleTemplateId;
}

void TRVRTFReaderProperties::ApplyTemplatesToParaStyle(TCustomRVParaInfo& p) {
  // Cleared first, so that text of this paragraph never sees the previous paragraph's templates.
  FRTFParaStyleTemplate = nullptr;
  FParaStyleTemplate = nullptr;
  const TRVStyleTemplateCollection& templates = RVStyle->StyleTemplates;
  const bool target = RVData->StyleTemplateInsertMode() == rvstimUseTargetFormatting;
  const TRVStyleTemplate* rtfNormal = FRTFStyleTemplates ? FRTFStyleTemplates->NormalStyleTemplate() : nullptr;
  if (!FStyleTemplateMap) {
    if (!CurrentRVData->UseStyleTemplates()) return;
    // Without a sheet the paragraph follows Normal on both sides, when the document has one.
    if (const TRVStyleTemplate* normal = templates.NormalStyleTemplate()) {
      FRTFParaStyleTemplate = rtfNormal;
      FParaStyleTemplate = normal;
      p.StyleTemplateId = normal->Id;
    }
    return;
  }
  const int32_t entry = Reader->RTFState().ParaProps().FStyleSheetIndex;
  const int k = ValidIndex(entry, static_cast<int32_t>(FStyleTemplateMap->size()))
                    ? (*FStyleTemplateMap)[static_cast<size_t>(entry)]
                    : -1;
  if (k >= 0) {
    if (FStyleTemplateToTemplateMap && FRTFStyleTemplates) {
      const int d = (*FStyleTemplateToTemplateMap)[static_cast<size_t>(k)];
      FRTFParaStyleTemplate = &std::as_const(*FRTFStyleTemplates)[k];
      FParaStyleTemplate = d >= 0 && d < templates.Count() ? &templates[d] : nullptr;
      if (!target) {
        if (FParaStyleTemplate) p.StyleTemplateId = FParaStyleTemplate->Id;
      } else {
        FRTFParaStyleTemplate->UpdateModifiedParaStyleProperties(p);
        if (FParaStyleTemplate) FParaStyleTemplate->ApplyToParaStyle(p);
      }
    } else if (k < templates.Count()) {
      p.StyleTemplateId = templates[k].Id;
    }
  }
  // A paragraph already linked to a template keeps it; otherwise Normal is the fallback.
  if (p.StyleTemplateId > 0) return;
  FRTFParaStyleTemplate = rtfNormal;
  FParaStyleTemplate = templates.NormalStyleTemplate();
  // Inserting in target mode copies Normal's formatting instead of linking it.
  if (InsertFlag && target) {
    if (FRTFParaStyleTemplate) FRTFParaStyleTemplate->UpdateModifiedParaStyleProperties(p);
    if (FParaStyleTemplate) FParaStyleTemplate->ApplyToParaStyle(p);
  } else if (FParaStyleTemplate) {
    p.StyleTemplateId = FParaStyleTemplate->Id;
  }
}
