#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarion::results {

class VectorFileControl;

/// The door to result files: the control object of a file and subcase for a step window (steps
/// 1-based; a last step below 1 is "to the end"). An open object is handed out again while its
/// file is unchanged; one that is replaced is retired and stays valid until the library unloads.
/// Null for an empty name and for a file that no reader recognised (remembered until the file, the
/// readers or the host's reader gate change); a missing, empty or directory file gives an object
/// of reader kind 1.
VectorFileControl* OpenVectorFileControl(std::uint32_t subcase, const std::string& file_name,
                                         std::int32_t first, std::int32_t last, std::int32_t step);
/// Looks up only.
VectorFileControl* FindOpenVectorFileControl(std::uint32_t subcase, const std::string& file_name,
                                             std::int32_t first, std::int32_t last,
                                             std::int32_t step);
/// Makes a control object that a reader built itself (another subcase of a file it reads) the open
/// object of its file and subcase for the whole step range, replacing an earlier one of that key.
/// Answers the object, which the table owns from then on.
VectorFileControl* AdoptOpenVectorFileControl(std::unique_ptr<VectorFileControl> control);
/// Deletes the open objects of every subcase of the file. 1 for an empty name, else 0.
int CloseVectorFileControls(std::uint32_t subcase, const std::string& file_name, std::int32_t first,
                            std::int32_t last, std::int32_t step);
/// Raised while the open objects are destroyed at process end: readers then unload nothing.
bool& OpenFileTeardownActive();
/// Deletes every open and retired object (process end, and tests).
void CloseAllVectorFileControls();

/// The cache key: version, the name with forward slashes and no doubled ones (its case kept: two
/// spellings that differ in case are two files here), subcase and the three steps, joined by ':'.
std::string MakeVectorFileKey(double version, const std::string& file_name, std::uint32_t subcase,
                              std::int32_t first, std::int32_t last, std::int32_t step);

/// Counts the changes to the readers that identification may ask: a template, a reader library or
/// a reader program registered or removed. A file that no reader recognised is identified again
/// once they change, or once the host's reader gate opens or closes.
void NoteResultReadersChanged();
std::uint64_t ResultReadersGeneration();

/// Same time and size as at identification and, when both are recent, the same first bytes.
bool IsResultFileUnchanged(const VectorFileControl& control);

/// Relative names against the working directory when such a file exists, else as given.
std::string ResolveResultFilePath(const std::string& name);

/// ZBF_READER_TARGET_VERSION, else 22.1.
double GetReaderTargetVersion();

/// 0 ABAQUS ... 13 QUARION, names compared ignoring case; 15 any other.
std::uint32_t SolverCodeFromName(const std::string& name);

// ---- External reader programs ---------------------------------------------------------------

struct ExternalReaderRecord {
  std::string program;
  std::string type = "exe";  ///< "exe" runs a program, "dll" loads a reader library
  std::string kind;
  std::string description;
  std::string extensions;  ///< comma-separated; leading '*' and '.' of a pattern are ignored
  std::string extra;
};

enum class ExternalReaderList { kAscii, kBinary, kGeneric };

/// Warns "External reader <program> not found." and registers nothing for a missing program.
void RegisterExternalReader(const std::string& program, const std::string& description,
                            const std::string& extensions, const std::string& kind,
                            const std::string& extra, bool check_open);
/// Kind "all" (any case) removes the program from every list.
void UnregisterExternalReader(const std::string& program, const std::string& kind);
bool ExternalReaderProgramExists(const std::string& program);
const std::vector<ExternalReaderRecord>& GetExternalReaders(ExternalReaderList list);

// ---- Opening ----------------------------------------------------------------------------------

/// Identifies the file with the reader order and sets the control object up for reading: 0 when
/// a reader claimed it, else the identification's code (3: missing, a directory or empty).
int OpenResultFile(VectorFileControl& control, const std::string& file_name,
                   const std::string& options);
/// The reader order. 0 claimed; 1 cannot be read, or a binary file nobody claimed; 3 missing,
/// a directory or empty; otherwise the code of the reader that had the file last.
int IdentifyResultFile(VectorFileControl& control, const std::string& file_name);
/// Reads every channel of a small file at once, after identification.
void PreloadSmallResultFile(VectorFileControl& control);
bool IsSmallResultFile(const VectorFileControl& control);
std::uint64_t& PreloadSizeLimit();
bool ReaderOptionsContain(const VectorFileControl& control, const std::string& text);

/// The whole path, or its last part when ZW_READER_TIMING_VERBOSE is 0, no, off or false.
std::string ReaderLogFileName(const std::string& path);

// ---- Curve fetch ------------------------------------------------------------------------------

/// The values of one channel by indexes. A negative data type is a quantity code (1
/// "Displacement" ... 5 "User Defined") of a template file; a negative request an id. Nothing on
/// any failure; an empty vector for a channel without values.
std::optional<std::vector<double>> ReadCurveValues(const std::string& file, std::uint32_t subcase,
                                                   std::int32_t dt, std::int32_t req,
                                                   std::int32_t comp);
/// Subcase 0: what a stream's computed channel reads of its own file.
std::optional<std::vector<double>> ReadCurveValuesDefault(const std::string& file, std::int32_t dt,
                                                          std::int32_t req, std::int32_t comp);
/// By exact names; always reads.
std::optional<std::vector<double>> ReadCurveValuesByName(const std::string& file,
                                                         std::uint32_t subcase,
                                                         const std::string& data_type,
                                                         const std::string& request,
                                                         const std::string& component);

/// Lets the template statement `registerexternalreader` register programs.
void InstallResultReaderServices();

}  // namespace quarion::results
