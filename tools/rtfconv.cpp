// rtfconv: imports an RTF file into a document and writes the result as text, JSON or HTML,
// or lays it out and renders it as PNG or PDF.
// Exit 0 when the import returns rtf_ec_OK, 1 otherwise, 2 for bad usage.
//
// The file builds twice. `rtfconv` writes text, JSON and HTML and does not load the drawing
// libraries (Cairo, fontconfig, FreeType, HarfBuzz and what they pull in), whose loading is
// most of the start-up time of a small conversion; for PNG and PDF it hands its command line
// to `rtfconv-draw` beside it, the same program built with RV_RTFCONV_DRAWS, which draws.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocHtmlWriter.h"
#include "DocJsonWriter.h"
#include "DocTextWriter.h"
#include "DocView.h"
#include "LargeHeap.h"
#include "LauncherImportSettings.h"
#include "RVRTFErr.h"
#include "RVRTFProps.h"
#include "Stream.h"

#if RV_RTFCONV_DRAWS
#include "DocLayout.h"
#include "Painter_cairo.h"
#else
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

struct Options {
  bool launcher = false;
  std::string to = "text";
  std::string out;   // empty: standard output
  std::string file;  // "-": standard input
  // The launcher view's client width: 375 pixels less its 2-pixel sunken edge on each side.
  int width = 371;
  std::vector<std::pair<std::string, std::string>> settings;  // name, value as given
};

bool IsDrawing(const std::string& to) { return to == "png" || to == "pdf"; }

int Usage(const std::string& why = {}) {
  if (!why.empty()) std::fprintf(stderr, "rtfconv: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: rtfconv [--launcher] [--SETTING[=VALUE]]... FILE|- [--to text|json|html|png|pdf] "
               "[--width PIXELS] [-o OUT]\n");
  return 2;
}

// ---- import settings by name ----------------------------------------------------------------

using Props = TRVRTFReaderProperties;

std::optional<bool> ParseBool(const std::string& v) {
  if (v == "true" || v == "1") return true;
  if (v == "false" || v == "0") return false;
  return std::nullopt;
}

std::optional<int> ParseInt(const std::string& v) {
  if (v.empty() || v.size() > 9) return std::nullopt;
  size_t i = v[0] == '-' ? 1 : 0;
  if (i == v.size()) return std::nullopt;
  for (size_t k = i; k < v.size(); ++k)
    if (v[k] < '0' || v[k] > '9') return std::nullopt;
  return std::stoi(v);
}

// An enumeration value by its member name (with or without the prefix) or its ordinal.
std::optional<int> ParseEnum(const std::string& v, const char* prefix,
                             std::initializer_list<const char*> members) {
  int ordinal = 0;
  for (const char* m : members) {
    if (v == std::string(prefix) + m || v == m) return ordinal;
    ++ordinal;
  }
  std::optional<int> n = ParseInt(v);
  if (n && *n >= 0 && *n < static_cast<int>(members.size())) return n;
  return std::nullopt;
}

struct BoolSetting {
  const char* name;
  void (Props::*set)(bool);
};

constexpr BoolSetting kBoolSettings[] = {
    {"IgnorePictures", &Props::SetIgnorePictures},
    {"IgnoreNotes", &Props::SetIgnoreNotes},
    {"IgnoreSequences", &Props::SetIgnoreSequences},
    {"IgnoreTables", &Props::SetIgnoreTables},
    {"IgnoreBookmarks", &Props::SetIgnoreBookmarks},
    {"UseHypertextStyles", &Props::SetUseHypertextStyles},
    {"SkipHiddenText", &Props::SetSkipHiddenText},
    {"AutoHideTableGridLines", &Props::SetAutoHideTableGridLines},
    {"LineBreaksAsParagraphs", &Props::SetLineBreaksAsParagraphs},
    {"ReadDocParameters", &Props::SetReadDocParameters},
    {"UseSingleCellPadding", &Props::SetUseSingleCellPadding},
    {"ExtractMetafileBitmaps", &Props::SetExtractMetafileBitmaps},
    {"StoreImagesFileNames", &Props::SetStoreImagesFileNames},
    {"BasePathLinks", &Props::SetBasePathLinks},
    {"UseCharsetForUnicode", &Props::SetUseCharsetForUnicode},
    {"ExplicitTableWidth", &Props::SetExplicitTableWidth},
};

/// Applies one setting; returns an error text, empty on success.
std::string ApplySetting(Props& p, const std::string& name, const std::string& value) {
  for (const BoolSetting& s : kBoolSettings) {
    if (name != s.name) continue;
    std::optional<bool> b = ParseBool(value);
    if (!b) return "--" + name + " takes true or false";
    (p.*s.set)(*b);
    return {};
  }
  auto bad = [&] { return "bad value for --" + name + ": " + value; };
  if (name == "TextStyleMode" || name == "ParaStyleMode") {
    std::optional<int> v = ParseEnum(value, "rvrs", {"UseSpecified", "UseClosest", "AddIfNeeded"});
    if (!v) return bad();
    auto mode = static_cast<TRVReaderStyleMode>(*v);
    name == "TextStyleMode" ? p.SetTextStyleMode(mode) : p.SetParaStyleMode(mode);
  } else if (name == "UnicodeMode") {
    std::optional<int> v = ParseEnum(value, "rvru", {"Mixed", "NoUnicode", "OnlyUnicode"});
    if (!v) return bad();
    p.SetUnicodeMode(static_cast<TRVReaderUnicode>(*v));
  } else if (name == "ConvertHighlight") {
    std::optional<int> v = ParseEnum(value, "rtfhl", {"Ignore", "FixedColors", "ColorTable"});
    if (!v) return bad();
    p.SetConvertHighlight(static_cast<TRVRTFHighlight>(*v));
  } else if (name == "TextStyleNo" || name == "ParaStyleNo") {
    std::optional<int> v = ParseInt(value);
    if (!v || *v < 0) return bad();
    name == "TextStyleNo" ? p.SetTextStyleNo(*v) : p.SetParaStyleNo(*v);
  } else if (name == "CharsetForUnicode") {
    std::optional<int> v = ParseInt(value);
    if (!v || *v < 0 || *v > 255) return bad();
    p.SetCharsetForUnicode(static_cast<uint8_t>(*v));
  } else {
    return "unknown setting --" + name;
  }
  return {};
}

// ---- command line ---------------------------------------------------------------------------

/// Fills `opt`; returns an error text, empty on success.
std::string ParseArgs(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--launcher") {
      opt.launcher = true;
    } else if (a == "--to" || a == "-o") {
      if (i + 1 >= argc) return a + " needs a value";
      (a == "--to" ? opt.to : opt.out) = argv[++i];
    } else if (a.rfind("--to=", 0) == 0) {
      opt.to = a.substr(5);
    } else if (a == "--width" || a.rfind("--width=", 0) == 0) {
      std::string v;
      if (a == "--width") {
        if (i + 1 >= argc) return a + " needs a value";
        v = argv[++i];
      } else {
        v = a.substr(8);
      }
      std::optional<int> w = ParseInt(v);
      if (!w || *w < 1 || *w > 32767) return "--width takes a number of pixels from 1 to 32767";
      opt.width = *w;
    } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
      const size_t eq = a.find('=');
      if (eq == std::string::npos)
        opt.settings.emplace_back(a.substr(2), "true");
      else
        opt.settings.emplace_back(a.substr(2, eq - 2), a.substr(eq + 1));
    } else if (a == "-" || a.empty() || a[0] != '-') {
      if (!opt.file.empty()) return "more than one input file";
      opt.file = a;
    } else {
      return "unknown option " + a;
    }
  }
  if (opt.file.empty()) return "no input file";
  if (opt.to != "text" && opt.to != "json" && opt.to != "html" && opt.to != "png" && opt.to != "pdf")
    return "unknown output " + opt.to;
  if (IsDrawing(opt.to) && opt.out.empty()) return "--to " + opt.to + " needs -o OUT";
  return {};
}

#if !RV_RTFCONV_DRAWS
// Runs `rtfconv-draw` from this program's own folder in place of this process, with the same
// arguments; returns only when that fails.
int RunDrawingTool(char** argv) {
  std::error_code err;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", err);
  if (err) {
    std::fprintf(stderr, "rtfconv: cannot find its own folder for rtfconv-draw: %s\n", err.message().c_str());
    return 1;
  }
  const std::string tool = (self.parent_path() / "rtfconv-draw").string();
  argv[0] = const_cast<char*>(tool.c_str());
  execv(tool.c_str(), argv);
  std::fprintf(stderr, "rtfconv: cannot run %s: %s\n", tool.c_str(), std::strerror(errno));
  return 1;
}
#endif

// Whether the process may end without freeing the document. Under AddressSanitizer it is
// freed as usual, so that the leak check sees every allocation.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

// Once the output is written, ends the process with `code` and leaves the document's memory
// to the system: freeing hundreds of thousands of items one by one is a tenth of the time a
// large conversion takes. Returns `code` when the document must be freed after all.
int Finish(int code) {
  if (kFreeAtExit) return code;
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

int Run(const Options& opt) {
  TRVStyle style;
  // The normal header and footer, read into documents of their own (the launcher's view has
  // none, so --launcher leaves them out as it does).
  TCustomRVData header(&style), footer(&style);
  TDocViewEdit view;
  TRVRTFReaderProperties* settings = nullptr;
  if (opt.launcher) {
    settings = &InitLauncherView(view, style);
  } else {
    InitDefaultStyle(style);
    view.SetStyle(&style);
    auto owned = std::make_unique<TRVRTFReaderProperties>();
    settings = owned.get();
    view.SetRTFReadProperties(std::move(owned));
  }
  TRVRTFReaderProperties& props = *settings;
  TCustomRVData& doc = view.RVData();
  for (const auto& [name, value] : opt.settings) {
    if (name == "UseStyleTemplates") {  // a setting of the document, not of the import
      const std::optional<bool> on = ParseBool(value);
      if (!on) return Usage("--UseStyleTemplates takes true or false");
      doc.SetUseStyleTemplates(*on);
      continue;
    }
    std::string err = ApplySetting(props, name, value);
    if (!err.empty()) return Usage(err);
  }
  if (!opt.launcher) {
    for (TCustomRVData* part : {&header, &footer}) part->SetUseStyleTemplates(doc.UseStyleTemplates());
    props.SetHeader(&header, rvhftNormal);
    props.SetFooter(&footer, rvhftNormal);
  }

  int code;
  if (opt.file == "-") {
    std::string all((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    PrepareHeapForInput(all.size());
    TMemoryStream stream(std::move(all));
    code = doc.LoadRTFFromStream(stream);
  } else {
    std::error_code sizeErr;
    const uintmax_t size = std::filesystem::file_size(opt.file, sizeErr);
    if (!sizeErr) PrepareHeapForInput(size);
    code = doc.LoadRTF(opt.file);
  }
  doc.RecalcMarkers();
  header.RecalcMarkers();
  footer.RecalcMarkers();
  if (code != rtf_ec_OK) {
    const bool known = code >= 0 && code <= rtf_ec_Aborted;
    std::fprintf(stderr, "rtfconv: %s: %s\n", opt.file.c_str(),
                 known ? RTFErrorCodeName(static_cast<TRVRTFErrorCode>(code)) : "load failed");
  }

#if RV_RTFCONV_DRAWS
  if (IsDrawing(opt.to)) {
    TLayoutOptions layout;
    layout.ClientWidth = opt.width;
    layout.ShowCheckpoints = layout.ShowPageBreaks = opt.launcher;
    TCairoFontMetrics metrics;
    TDisplayList list;
    LayoutDocument(style, doc, metrics, layout, list);
    const std::string err = opt.to == "png" ? WriteDocumentPng(list, metrics, opt.width, clWhite, opt.out)
                                            : WriteDocumentPdf(list, metrics, opt.width, clWhite, opt.out);
    if (!err.empty()) {
      std::fprintf(stderr, "rtfconv: %s\n", err.c_str());
      return 1;
    }
    return Finish(code == rtf_ec_OK ? 0 : 1);
  }
#endif

  std::ofstream file;
  if (!opt.out.empty()) file.open(opt.out, std::ios::binary);
  auto write = [&](std::string_view piece) {
    if (opt.out.empty())
      std::fwrite(piece.data(), 1, piece.size(), stdout);
    else
      file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  };
  // Plain text is written as it is made, so a large document's text is never held whole.
  if (opt.to == "json")
    write(WriteDocJson(style, doc, code, &header, &footer) + "\n");
  else if (opt.to == "html")
    write(WriteDocHtml(style, doc, {&header, &footer, doc.GetDocParameters(false)}));
  else
    WriteDocText(style, doc, write);

  if (opt.out.empty()) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "rtfconv: cannot write the output\n");
      return 1;
    }
  } else if (!file.flush()) {
    std::fprintf(stderr, "rtfconv: cannot write %s\n", opt.out.c_str());
    return 1;
  }
  return Finish(code == rtf_ec_OK ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string err = ParseArgs(argc, argv, opt);
  if (!err.empty()) return Usage(err);
#if !RV_RTFCONV_DRAWS
  if (IsDrawing(opt.to)) return RunDrawingTool(argv);
#endif
  try {
    return Run(opt);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rtfconv: %s\n", e.what());
    return 1;
  }
}
