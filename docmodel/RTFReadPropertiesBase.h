// What the document model knows of the RTF import's settings object: enough to run a load
// without depending on the import. The import derives its settings-and-engine class from it.
#pragma once
#include <string>

class TCustomRVData;
class TStream;

/// Result codes a load hands back (the reader's codes by ordinal; 0 is success).
constexpr int rvLoadResultOK = 0;
constexpr int rvLoadResultAssertion = 6;  // the document's view has no import settings

class TRVRTFReaderPropertiesBase {
 public:
  virtual ~TRVRTFReaderPropertiesBase() = default;
  /// Folder against which relative links and linked pictures are resolved (UTF-8). A document's
  /// LoadRTF sets it to the file's folder for the duration of a load.
  std::string BasePath;
  /// Imports the RTF file into `rvData`, appending. Returns the reader's result code; must not
  /// throw (exceptions become codes inside the import).
  virtual int ImportFromFile(const std::string& fileName, TCustomRVData* rvData,
                             bool insertMode) = 0;
  /// The same from the stream's current position.
  virtual int ImportFromStream(TStream& stream, TCustomRVData* rvData, bool insertMode) = 0;
};
