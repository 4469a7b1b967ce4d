#pragma once

#include <string>

#include "results/core/reader_data_helper.hpp"

namespace quarion::results {

class VectorFileControl;

/// The private data of a file claimed by a Python reader: the name of the package's file object
/// ("wqreader.VFC_FILE_<n>"), whose variables the destructor deletes, and the reader's class name.
class PythonReaderPrivateDatatype : public ReaderDataBaseHelper {
 public:
  using ReaderDataBaseHelper::ReaderDataBaseHelper;
  ~PythonReaderPrivateDatatype() override;

  /// The class name of the package's reader object, asked once; empty without an interpreter.
  std::string GetReaderName() override;

  std::string fileVariable;

 private:
  std::string readerName_;
};

/// Lets Python readers claim files whose extension matches `pattern` ("*.ext"); until one is
/// registered no Python reader claims any file.
void RegisterPythonResultReader(const std::string& pattern);

/// 0 when the installation's Python package claims the file and declared its contents, else 1.
int SetUpPythonReader(VectorFileControl& control);
/// 0 done, 1 failed.
int ReadPythonResultData(VectorFileControl& control);
bool IsPythonChannelEmpty(VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                          std::uint32_t comp);

/// A Python string literal that evaluates to exactly `text` (a file name of any bytes).
std::string PythonTextLiteral(const std::string& text);

void InstallPythonReader();

}  // namespace quarion::results
