// Style templates: named text and paragraph formats that styles point to by Id. Kept minimal:
// the collection, lookups, merging and applying a template's set properties to a style.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontInfo.h"
#include "ParaInfo.h"

enum TRVStyleTemplateKind : uint8_t { rvstkParaText, rvstkPara, rvstkText };

/// A named format. ValidTextProperties / ValidParaProperties say which properties of TextStyle
/// and ParaStyle the template sets.
class TRVStyleTemplate {
 public:
  int Id = -1;
  std::string Name;  // UTF-8
  int ParentId = -1;
  int NextId = -1;
  TRVStyleTemplateKind Kind = rvstkParaText;
  bool QuickAccess = true;
  TFontInfo TextStyle;
  TParaInfo ParaStyle;
  TRVFontInfoProperties ValidTextProperties;
  TRVParaInfoProperties ValidParaProperties;

  /// Gives `style` the text properties this template (and, first, `paraTemplate` when not
  /// null) sets, and records the template Ids. Never fails.
  void ApplyToTextStyle(TCustomRVFontInfo& style, const TRVStyleTemplate* paraTemplate) const;
  /// Gives `style` the paragraph properties this template sets and its Id.
  void ApplyToParaStyle(TCustomRVParaInfo& style) const;
  /// Removes this template's formatting from `style`: each property the template (or
  /// `paraTemplate`) sets and the style still has is put back to the default value.
  void UpdateModifiedTextStyleProperties(TCustomRVFontInfo& style,
                                         const TRVStyleTemplate* paraTemplate) const;
  /// The same for a paragraph style.
  void UpdateModifiedParaStyleProperties(TCustomRVParaInfo& style) const;
};

/// The templates of a style collection. Ids are unique within the collection and never reused.
class TRVStyleTemplateCollection {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  /// Throws std::out_of_range when out of range.
  const TRVStyleTemplate& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
  /// A template to change; its name may change, so the names are looked up afresh.
  TRVStyleTemplate& operator[](int i) {
    namesValid_ = false;
    return *items_.at(static_cast<size_t>(i));
  }
  /// Appends a template with a fresh Id and returns it (owned by the collection).
  TRVStyleTemplate& Add();
  void Clear() {
    items_.clear();
    namesValid_ = false;
  }
  /// The template named `name` (exact match), or nullptr.
  TRVStyleTemplate* FindItemByName(const std::string& name) const;
  /// The template with Id `id`, or nullptr.
  TRVStyleTemplate* FindItemById(int id) const;
  /// The template named "Normal", or nullptr.
  TRVStyleTemplate* NormalStyleTemplate() const { return FindItemByName("Normal"); }
  /// Adds the templates of `source` whose names are not here yet (keeping parent and next
  /// links by name), and fills `map`: index in source -> index here.
  void MergeWith(const TRVStyleTemplateCollection& source, std::vector<int>& map);

 private:
  std::vector<std::unique_ptr<TRVStyleTemplate>> items_;
  int nextId_ = 1;
  // Each name with the position of the first template of that name, made when a name is
  // looked up after the templates changed: a document of many templates and paragraphs asks
  // for "Normal" once per paragraph style.
  mutable std::unordered_map<std::string, int> names_;
  mutable bool namesValid_ = false;
};
