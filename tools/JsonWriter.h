// A small writer of one JSON object per line: keys in the order they are added, strings
// escaped, UTF-8 passed through.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Output is built in one string; first_ is true exactly when the next item must not get a leading
// comma, that is right after an opening bracket, after a key, or after clear().
class JsonWriter {
 public:
  JsonWriter& BeginObject() { Sep(); out_ += '{'; first_ = true; return *this; }
  // Closing sets first_ to false so a following sibling gets its comma; there is no Sep here, so
  // no comma comes before the bracket.
  JsonWriter& EndObject() { out_ += '}'; first_ = false; return *this; }
  JsonWriter& BeginArray() { Sep(); out_ += '['; first_ = true; return *this; }
  JsonWriter& EndArray() { out_ += ']'; first_ = false; return *this; }
  JsonWriter& Key(std::string_view k) {
    Sep();
    String(k);
    out_ += ':';
    first_ = true;  // the value follows without a comma
    return *this;
  }
  JsonWriter& Str(std::string_view v) { Sep(); String(v); return *this; }
  JsonWriter& Int(int64_t v) { Sep(); out_ += std::to_string(v); return *this; }
  JsonWriter& Bool(bool v) { Sep(); out_ += v ? "true" : "false"; return *this; }
  // The text is appended as given, with no escaping or checking.
  JsonWriter& Raw(std::string_view v) { Sep(); out_ += v; return *this; }
  JsonWriter& KeyStr(std::string_view k, std::string_view v) { return Key(k).Str(v); }
  JsonWriter& KeyInt(std::string_view k, int64_t v) { return Key(k).Int(v); }
  JsonWriter& KeyBool(std::string_view k, bool v) { return Key(k).Bool(v); }
  const std::string& str() const { return out_; }
  // Resetting first_ lets the next BeginObject open without a comma, so one writer can be reused
  // for each line.
  void clear() { out_.clear(); first_ = true; }

 private:
  void Sep() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void String(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out_ += '"';
    for (unsigned char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 15];
          } else {
            out_ += static_cast<char>(c);
          }
      }
    }
    out_ += '"';
  }
  std::string out_;
  bool first_ = true;
};

/// Lower-case hexadecimal of bytes.
inline std::string HexBytes(std::string_view bytes) {
  // Two digits per byte, high nibble first: byte 0xA5 gives "a5"; empty input gives an empty
  // string.
  static const char* hex = "0123456789abcdef";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    s += hex[c >> 4];
    s += hex[c & 15];
  }
  return s;
}
