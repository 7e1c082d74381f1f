// String types shared by the reader, the import and the document model.
#pragma once
#include <string>

using TRVAnsiString = std::string;        // 8-bit text in some code page
using TRVRawByteString = std::string;     // raw bytes
using TRVUnicodeString = std::u16string;  // UTF-16 text

/// `s` with the ASCII letters A-Z in lower case; other bytes unchanged.
inline std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
