// String types shared by the reader, the import and the document model.
#pragma once
#include <string>

using TRVAnsiString = std::string;        // 8-bit text in some code page
using TRVRawByteString = std::string;     // raw bytes
using TRVUnicodeString = std::u16string;  // UTF-16 text
