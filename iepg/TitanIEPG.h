// TitanIEPG.h: CTitanIEPG, the converter for the programme files of the TitanTV listings
// service: ".tvpi" (record) and ".tvvi" (watch) files, sealed by the service and opened by the
// decryption library beside the handler before the style sheet "Razir.izi" converts them.
// Made for one job by the handler's application object; handler thread.
#pragma once

#include "iepg/IEPG.h"

class CTitanIEPG : public CIEPG {
 public:
  explicit CTitanIEPG(LPCWSTR programPath);

  // ".tvpi", then (only when that worked) ".tvvi"; the result of the last one made.
  HRESULT RegisterFileTypes() override;
  // Opens the file through "read_tvpi_encrypted" of the library beside the program, with the
  // service number and key of the machine hive, then the base conversion. E_UNEXPECTED for a
  // program path without a folder or a missing or unusable "T_Data" or "T_ID", E_ABORT when the
  // library or its export is missing.
  HRESULT ConvertFile(LPCWSTR inputPath, LPCWSTR outputPath) override;
};
