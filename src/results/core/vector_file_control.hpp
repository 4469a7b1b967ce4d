#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "quarion/results/reader_data.hpp"
#include "quarion/results/short_string.hpp"
#include "results/core/data_vector.hpp"
#include "results/core/marks.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion::results {

/// Which reader claimed a file; the numbers are stored and kept.
enum class ReaderKind : std::uint16_t {
  kNone = 0,          ///< no reader claimed the file
  kUnexamined = 1,    ///< missing, a directory or empty
  kTemplate = 2,      ///< an import template
  kColumn = 3,        ///< columns of text
  kBinaryPlot = 4,    ///< the binary plot format
  kUndispatched = 5,  ///< nothing reads it
  kPunch = 6,         ///< NASTRAN punch
  kStream = 7,        ///< the curve stream, also from reader programs
  kPlugin = 8,        ///< a plug-in result reader
  kPython = 9,
  kLibrary = 10,  ///< a reader library
};

/// The answers that the readers of kinds 7, 8 and 10 give themselves instead of the tables of the
/// control object. Nothing (or null) means "no answer": the control object then uses its tables.
class ReaderQueries {
 public:
  virtual ~ReaderQueries() = default;
  virtual std::optional<std::uint32_t> NumRequests(std::uint32_t /*dt*/) { return std::nullopt; }
  virtual const char* RequestName(std::uint32_t /*dt*/, std::uint32_t /*req*/) { return nullptr; }
  virtual const NameList* RequestNames(std::uint32_t /*dt*/) { return nullptr; }
  virtual std::optional<std::uint32_t> RequestId(std::uint32_t /*dt*/, std::uint32_t /*req*/) {
    return std::nullopt;
  }
  /// Whether this part answers the two searches below for `dt`.
  virtual bool AnswersRequests(std::uint32_t /*dt*/) { return false; }
  virtual std::uint32_t FindRequestById(std::uint32_t /*dt*/, std::uint32_t /*id*/) {
    return kNoIndex;
  }
  virtual std::uint32_t FindRequest(std::uint32_t /*dt*/, const char* /*name*/, bool* /*exact*/) {
    return kNoIndex;
  }
  virtual const char* DataTypeEntityName(std::uint32_t /*dt*/) { return nullptr; }
  virtual const char* DataTypeEntityCode(std::uint32_t /*dt*/) { return nullptr; }
  virtual std::optional<bool> HasEntityRequests(std::uint32_t /*dt*/) { return std::nullopt; }
  virtual std::optional<bool> HasLongRequestNames(std::uint32_t /*dt*/) { return std::nullopt; }
  virtual const char* SolverName() { return nullptr; }
  virtual const char* AnalysisType() { return nullptr; }
  virtual bool IsChannelEmpty(std::uint32_t /*dt*/, std::uint32_t /*req*/, std::uint32_t /*comp*/) {
    return false;
  }
  virtual std::optional<bool> IsFileUnchanged() { return std::nullopt; }
  /// Result types: data types grouped by base name, with their entity names, components and
  /// members (the sub-names of the grouped data types).
  virtual std::optional<std::vector<std::string>> ResultTypeNames() { return std::nullopt; }
  virtual std::optional<std::vector<std::string>> ResultTypeEntityNames() { return std::nullopt; }
  virtual std::optional<std::vector<std::string>> ResultTypeComponentNames(std::uint32_t /*rt*/) {
    return std::nullopt;
  }
  virtual std::optional<std::vector<std::vector<std::string>>> ResultTypeMembers() {
    return std::nullopt;
  }
};

/// One open result or curve file, for one subcase. The reader that claims the file fills its
/// tables (names, counts, abscissa facts) and attaches its private data; callers then mark
/// channels and ask for a read, and the reader stores one DataVector per channel.
///
/// Queries never fail loudly: an index out of range gives 0, null, false or ~0. Returned texts
/// and lists are owned by the object and live until it changes. Not locked: one thread at a time.
class VectorFileControl {
 public:
  explicit VectorFileControl(std::uint32_t subcase_index);
  virtual ~VectorFileControl();
  VectorFileControl(const VectorFileControl&) = delete;
  VectorFileControl& operator=(const VectorFileControl&) = delete;

  // ---- Filled by the readers -------------------------------------------------------------
  std::string fileName;
  std::string xmlMetaDataFileName;
  std::string auxText;
  /// The reader program or library that was tried or claimed the file; empty for built-ins.
  std::string externalReader;
  ReaderKind readerKind = ReaderKind::kNone;
  NameList subcaseNames;
  std::vector<std::uint32_t> subcaseIds;  ///< 0: the digits of the name
  std::string subcaseText;
  std::string currentSubcaseName;
  NameList dataTypeNames;
  NameList dataTypeAliases;  ///< used only with one entry per data type
  std::vector<NameList> requestNames;
  std::vector<NameList> requestAliases;  ///< a row is used only with one entry per request
  std::vector<NameList> requestNotes;
  std::vector<NameList> componentNames;
  std::vector<NameList> componentAliases;
  std::vector<NameList> componentAuxNames;
  NameList auxNamesA;  ///< reader-supplied names
  NameList auxNamesB;
  std::vector<std::uint32_t> requestCounts;
  std::vector<std::uint32_t> componentCounts;
  std::int32_t dataTypeCount = 0;
  double readerVersion = 1.0;
  std::string requestLabel = "Request";
  std::string componentLabel = "Component";
  std::uint32_t abscissaDataType = kNoIndex;
  std::uint32_t indexDataType = kNoIndex;
  ShortString abscissaLabel{"Time"};
  ShortString dateLabel{"Date"};
  ShortString indexLabel{"Index"};
  std::string solverName;
  std::uint32_t solverCode = 14;  ///< 14: not yet computed, 15: unknown
  std::string solverKey;
  std::string options;
  /// Bit 0: a mark covers every component of its data type.
  std::uint32_t flags = 0;
  std::vector<std::string> temporaryFiles;
  /// Per data type, per request, per component: the punch reader's value counts.
  std::vector<std::vector<std::vector<std::uint32_t>>> positionTable;
  std::array<std::array<std::string, 4>, 4> displayTemplates;
  /// Per data type, the base name of each complex pair and its kind: 'p' magnitude and phase,
  /// 'r' real and imaginary. Filled on first use from the component names.
  std::vector<NameList> baseComponentNames;
  std::vector<std::string> complexParts;

  // Recorded at identification.
  std::int64_t fileTime = 0;
  std::int64_t identifiedAt = 0;
  std::uint64_t fileSize = 0;
  std::array<unsigned char, 512> fileHead{};
  /// What could be asked: `ResultReadersGeneration`, and whether the host's reader gate was open.
  std::uint64_t readersGeneration = 0;
  bool readerGateOpen = false;

  // Read window, 0-based; lastStep 0x7fffffff is "to the end".
  std::uint32_t firstStep = 0;
  std::uint32_t lastStep = 0x7fffffff;
  std::uint32_t stepIncrement = 1;

  // Abscissa facts.
  std::unordered_set<ChannelKey, ChannelKeyHash> abscissaChannels;
  std::unordered_map<ChannelKey, ChannelKey, ChannelKeyHash> abscissaMap;
  /// Abscissa channel → the channel it serves, beside abscissaChannels.
  std::unordered_map<ChannelKey, ChannelKey, ChannelKeyHash> abscissaReverseMap;
  std::vector<bool> requestIndependentAbscissa;
  std::vector<ChannelKey> requestedChannels;
  std::unordered_set<ChannelKey, ChannelKeyHash> sharedChannels;
  std::unordered_set<ChannelKey, ChannelKeyHash> emptyChannels;

  /// Applied to every request name before names are compared (an import template's demangle
  /// pattern); none: names compare as they are.
  std::function<std::string(std::string_view)> requestKeyTransform;

  // ---- Reader data ---------------------------------------------------------------------------
  ReaderDataBase* GetReaderData() const { return readerData_.get(); }
  void SetReaderData(std::unique_ptr<ReaderDataBase> data);
  void ReleaseReaderData() { readerData_.reset(); }
  ReaderQueries* GetReaderQueries() const { return queries_.get(); }
  void SetReaderQueries(std::unique_ptr<ReaderQueries> queries) { queries_ = std::move(queries); }
  /// Any state a reader keeps beside its private data (the import template's run state).
  std::shared_ptr<void> readerState;

  // ---- Marks ---------------------------------------------------------------------------------
  void ClearMarks();
  void Unmark(std::uint32_t dt, std::uint32_t req, std::uint32_t comp);
  void MarkRange(std::uint32_t dt, std::uint32_t req, std::uint32_t comp);
  void MarkAllComponents(std::uint32_t dt, std::uint32_t req);
  void PushMarks();
  void PopMarks();
  bool IsMarked(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) const;
  bool IsRequestMarked(std::uint32_t dt, std::uint32_t req) const;
  bool HasMarks(std::uint32_t dt) const;
  bool HasAnyMarks() const { return marks_.HasAny(); }
  const MarkTable& marks() const { return marks_; }

  // ---- Reading -------------------------------------------------------------------------------
  /// Reads the marked channels with the reader of the kind: 0 on success, else the reader's
  /// code (1 for a kind without reader). The vectors a failed read created are released, so
  /// that no partial channel is later taken for data. The marks are cleared in every case.
  int ReadResultData();
  bool CancelRead();
  /// The file still has its recorded time, size and, when both are recent, its first bytes.
  bool IsFileUnchanged() const;
  std::uint32_t GetFirstStep() const { return firstStep + 1; }
  std::uint32_t GetLastStep() const { return lastStep == 0x7fffffff ? kNoIndex : lastStep + 1; }
  std::uint32_t GetStepIncrement() const { return stepIncrement; }
  bool AddCloseListener(std::function<void(const std::string&)> listener);
  /// Listeners cannot be told apart, so none is removed: false.
  bool RemoveCloseListener(const std::function<void(const std::string&)>& /*listener*/) {
    return false;
  }

  // ---- Store of value vectors --------------------------------------------------------------
  /// The channel's vector, made on first use with `width` (8 doubles, 4 floats, else none);
  /// null outside the table of contents.
  DataVector* GetOrCreateDataVector(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                    std::uint32_t width);
  DataVector* GetDataVector(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) const;
  /// Stores a vector made elsewhere, for valid channels only.
  void SetDataVector(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                     std::shared_ptr<DataVector> vector);
  /// Lets `to` use the vector of `from`, which stays alive until the last channel lets go.
  bool ShareDataVector(const ChannelKey& from, const ChannelKey& to);
  /// Negative indexes mean every entry of their level. Releasing everything of a reader-library
  /// file with `reopen` outside destruction opens the file again.
  void ReleaseDataVectors(std::int32_t dt, std::int32_t req, std::int32_t comp, bool reopen);
  /// An abscissa vector with the same values as `vector`, or null.
  DataVector* FindSharedAbscissa(const DataVector* vector) {
    return FindSharedAbscissaVector(vector).get();
  }
  /// The same, as the owner that a channel keeps when it shares the vector.
  std::shared_ptr<DataVector> FindSharedAbscissaVector(const DataVector* vector);
  /// Adds a channel to abscissaChannels so that the search above finds it without a rescan.
  void NoteAbscissaChannel(const ChannelKey& channel);
  std::uint32_t GetValuePrecision() const { return valuePrecision_; }
  void SetValuePrecision(std::uint32_t width);

  // ---- Table of contents ---------------------------------------------------------------------
  bool HasReader() const { return readerKind != ReaderKind::kUnexamined; }
  /// Forgets the data types: their names, their request and component names, and the counts.
  void ClearDataTypes();
  bool IsReadable() const;
  std::uint32_t GetNumSubcases() const { return static_cast<std::uint32_t>(subcaseNames.size()); }
  const char* GetSubcaseName(std::int32_t subcase) const;
  std::uint32_t GetSubcaseId(std::int32_t subcase) const;
  std::uint32_t GetSubcaseIndex() const { return subcaseIndex_; }
  /// A reader whose file has fewer subcases than asked falls back to one it has.
  void SetSubcaseIndex(std::uint32_t subcase) { subcaseIndex_ = subcase; }
  std::uint32_t GetNumDataTypes() const;
  std::uint32_t GetNumRequests(std::uint32_t dt) const;
  std::uint32_t GetNumComponents(std::uint32_t dt) const;
  const char* GetDataTypeName(std::uint32_t dt) const;
  const char* GetComponentName(std::uint32_t dt, std::uint32_t comp) const;
  const NameList* GetComponentNames(std::uint32_t dt) const;
  const char* GetRequestName(std::uint32_t dt, std::uint32_t req) const;
  const NameList* GetRequestNames(std::uint32_t dt) const;
  const char* GetRequestNote(std::uint32_t dt, std::uint32_t req) const;
  std::uint32_t GetRequestId(std::uint32_t dt, std::uint32_t req) const;
  const char* GetDisplayTemplate(std::uint32_t group, std::uint32_t position) const;
  const char* GetDataTypeEntityName(std::uint32_t dt) const;
  /// "Nodes", "0D" ... "3D", "Node" or "Unknown", from the names when the reader does not say.
  const char* GetDataTypeEntityCode(std::uint32_t dt) const;
  /// "Nodes", "Elements" or "Unknown" by the form of the request names.
  const char* GetRequestEntityFamily(std::uint32_t dt) const;
  const char* GetSolverName();
  std::uint32_t GetSolverCode();
  const char* GetAnalysisType() const;
  std::uint32_t GetReaderFamily() const;
  bool IsValidChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) const;
  /// Kind 2: the claiming template's sort order (row 0 x axis, 1 y axis; column 0 data types,
  /// 1 requests, 2 components); 0 for other kinds.
  std::uint32_t GetTemplateTableValue(std::uint32_t row, std::uint32_t column) const;
  /// Kinds 7 and 10: the reader named a subcase that the file has; kind 8 always; else false.
  bool IsSubcaseResolved() const;
  const char* GetComponentAuxName(std::uint32_t dt, std::uint32_t index) const;
  const char* GetAuxListName(std::uint32_t index) const;
  const char* GetSecondAuxListName(std::uint32_t index) const;
  /// Kind 8: the plug-in's result types; other kinds: the data-type names.
  std::vector<std::string> GetResultTypeNames() const;
  /// Kind 8: the result types' entity names; others the entity name of every data type.
  const std::vector<std::string>& GetDataTypeEntityNames();
  /// Kind 8: the result type's components; others the components of that data type.
  std::vector<std::string> GetResultTypeComponentNames(std::uint32_t result_type) const;
  /// The members of a result type; null out of range.
  const std::vector<std::string>* GetResultTypeMembers(std::int32_t result_type);

  // ---- Names ---------------------------------------------------------------------------------
  /// The text by which request names are compared.
  std::string GetRequestKey(std::string_view name) const;
  std::uint32_t GetStructureSignature() const;
  std::uint32_t FindSubcase(const char* name) const;
  std::uint32_t FindDataType(const char* name, const char* request, const char* component,
                             bool* exact);
  /// The data-type search of names alone: exact, without case, "..." prefix, wildcard, aliases,
  /// then the reader; −1 when none.
  std::int32_t FindDataTypeIndex(const char* name, bool* exact) const;
  std::uint32_t FindRequestById(std::uint32_t dt, std::uint32_t id);
  std::uint32_t FindRequest(std::uint32_t dt, const char* name, bool* exact);
  std::uint32_t FindComponent(std::uint32_t dt, const char* name, bool* exact);
  bool FindChannel(const char* data_type, const char* request, const char* component,
                   std::uint32_t* dt, std::uint32_t* req, std::uint32_t* comp);
  /// The entity-aware search, tried with every name, then without the entity code, then
  /// without the data-type name. Null or empty texts count as absent; the component is needed.
  bool FindChannelByEntity(const char* data_type, const char* component, const char* entity_code,
                           const char* entity_name, const char* qualifier, std::uint32_t id,
                           bool use_base_names, std::uint32_t* dt, std::uint32_t* req,
                           std::uint32_t* comp);
  bool FindChannelByEntityNames(const char* data_type, const char* component,
                                const char* entity_code, const char* entity_name,
                                const char* qualifier, std::uint32_t id, bool use_base_names,
                                std::uint32_t* dt, std::uint32_t* req, std::uint32_t* comp);
  /// One of two request-name lists kept for the two data types asked last; a reader fills an
  /// empty one with the names of `dt`.
  NameList* GetRequestNameCache(std::uint32_t dt);
  bool HasLongRequestNames(std::uint32_t dt) const;
  bool HasEntityRequests(std::uint32_t dt) const;
  /// Every request name of dt begins with `prefix` (ignoring case) and then a digit.
  bool HasRequestPrefix(std::uint32_t dt, std::string_view prefix) const;
  std::uint32_t GetRequestIdFromName(std::uint32_t dt, std::uint32_t req) const;

  // Name lists; each empties `list` first and answers true.
  bool GetSubcaseList(std::vector<std::string>& list) const;
  bool GetSubcaseIdList(std::vector<std::uint32_t>& list) const;
  bool GetDataTypeList(std::vector<std::string>& list, bool all) const;
  bool GetRequestList(std::vector<std::string>& list, std::uint32_t dt, bool all) const;
  bool GetComponentList(std::vector<std::string>& list, std::uint32_t dt, bool all) const;
  bool GetFilteredComponentList(std::vector<std::string>& list, std::uint32_t dt, std::uint32_t req,
                                bool all) const;

  // ---- Complex parts ---------------------------------------------------------------------
  /// 'p', 'r', or '?' when pair k of dt does not exist.
  char GetComplexPartKind(std::int32_t dt, std::uint32_t k);
  bool IsComplexComponent(std::uint32_t dt, std::uint32_t k) {
    return GetComplexPartKind(dt, k) != '?';
  }
  bool IsPolarComponent(std::uint32_t dt, std::uint32_t k) {
    return GetComplexPartKind(dt, k) == 'p';
  }
  const char* GetBaseComponentName(std::uint32_t dt, std::uint32_t k);
  const NameList* GetBaseComponentNames(std::uint32_t dt);
  std::uint32_t GetNumBaseComponents(std::uint32_t dt);
  bool ComplexPairHasValues(std::uint32_t dt, std::uint32_t req, std::uint32_t k, bool all);
  /// The phase or real part (`first`), else the magnitude or imaginary part, of a base name.
  std::uint32_t FindComplexComponent(std::uint32_t dt, const char* name, bool first);
  std::uint32_t FindComplexPart(std::uint32_t dt, std::uint32_t k, bool first);
  /// The partner of a magnitude or phase component: (phase, magnitude).
  bool FindMagnitudePhasePair(std::uint32_t dt, std::uint32_t comp, std::uint32_t* phase,
                              std::uint32_t* magnitude);
  /// The same pair as (magnitude, phase).
  bool GetComplexPartComponents(std::uint32_t dt, std::uint32_t comp, std::uint32_t* magnitude,
                                std::uint32_t* phase);
  /// The text inside the last "(...)" of a component name; empty without one.
  std::string GetComponentQualifier(std::uint32_t dt, std::uint32_t comp) const;
  std::string GetBaseComponentQualifier(std::uint32_t dt, std::uint32_t comp);

  // ---- Abscissas -----------------------------------------------------------------------------
  bool IsAbscissaChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) const;
  bool GetAbscissaChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                          std::uint32_t* adt, std::uint32_t* areq, std::uint32_t* acomp);
  bool GetIndexAbscissaChannel(std::uint32_t* adt, std::uint32_t* areq, std::uint32_t* acomp) const;
  bool HasAbscissaMap() const { return !abscissaMap.empty(); }
  bool HasAbscissa() const { return abscissaDataType != kNoIndex || !abscissaMap.empty(); }
  bool IsIndexDataType(std::uint32_t dt) const { return dt == indexDataType; }
  bool LacksIndexDataType() const { return indexDataType == kNoIndex; }
  bool IsRequestIndependentAbscissa(std::uint32_t dt) const;
  bool ChannelHasValues(std::uint32_t dt, std::uint32_t req, std::uint32_t comp, bool all) const;
  bool DataTypeHasValues(std::uint32_t dt, bool all) const;
  bool RequestHasValues(std::uint32_t dt, std::uint32_t req, bool all) const;
  /// Known to hold no values: listed in emptyChannels, or so reported by the reader.
  bool IsChannelKnownEmpty(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) const;

  // ---- Maintenance ---------------------------------------------------------------------------
  /// Marks the abscissa data types by their names once a reader has named the data types.
  void AssignAbscissaDataTypes();
  /// Folds abscissa links that only follow the request into one link per component.
  void CompressRequestIndependentAbscissas();

 private:
  using ComponentLevel = std::vector<std::shared_ptr<DataVector>>;
  using RequestLevel = std::vector<std::unique_ptr<ComponentLevel>>;
  using DataTypeLevel = std::vector<std::unique_ptr<RequestLevel>>;

  /// The slot of a channel, made with its levels; null when `create` is false and it is missing.
  std::shared_ptr<DataVector>* Slot(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                    bool create);
  void ReleaseAfterFailedRead(const std::vector<std::pair<ChannelKey, const DataVector*>>& before);
  void RemoveTemporaryFiles();
  std::uint32_t FindPrefixedComponent(std::uint32_t dt, std::string_view base, char kind,
                                      bool first);

  /// Name indexes, made on the first search of a data type after its names were filled.
  struct NameIndex {
    std::size_t built_for = static_cast<std::size_t>(-1);
    /// The first request of each name, and for each request the next one of its name.
    StringMap<std::uint32_t> first;
    std::vector<std::uint32_t> next;
  };
  const NameIndex& RequestIndex(std::uint32_t dt);
  struct RequestForms {
    std::size_t built_for = static_cast<std::size_t>(-1);
    bool long_names = false;
    bool entity_requests = false;
  };
  const RequestForms& Forms(std::uint32_t dt) const;

  std::uint32_t subcaseIndex_;
  std::uint32_t valuePrecision_ = 8;
  std::unique_ptr<ReaderDataBase> readerData_;
  std::unique_ptr<ReaderQueries> queries_;
  std::optional<std::vector<std::string>> dataTypeEntityNames_;
  std::vector<std::vector<std::string>> resultTypeMembers_;
  DataTypeLevel store_;
  MarkTable marks_;
  std::vector<MarkTable> marksStack_;
  ChannelKey lastAbscissaChannel_{kNoIndex, kNoIndex, kNoIndex};
  bool hasLastAbscissa_ = false;
  /// The abscissa vectors by the hash of their values, so that a reader that asks for every
  /// channel's abscissa does not compare it with every other. Entries are checked on a hit;
  /// channels not yet indexed wait in `pending`.
  struct AbscissaIndex {
    std::unordered_multimap<std::uint64_t, ChannelKey> entries;
    std::unordered_set<ChannelKey, ChannelKeyHash> indexed;
    /// One entry per vector: the channels that share it are represented by the first in store
    /// order, so that sharing does not fill the buckets.
    std::unordered_map<const DataVector*, ChannelKey> by_vector;
    std::vector<ChannelKey> pending;
    std::size_t noted = 0;  ///< the size of abscissaChannels the index knows of
    std::uint32_t abscissa = kNoIndex;
  };
  AbscissaIndex abscissaIndex_;
  void RebuildAbscissaIndex();
  /// A channel got a vector: when it is an abscissa channel, the index takes it in.
  void AnnounceVector(const ChannelKey& key);
  std::vector<NameIndex> requestIndex_;
  std::vector<std::unordered_map<std::string, std::uint32_t>> componentIndex_;
  std::vector<std::unordered_map<std::uint32_t, std::uint32_t>> requestIdIndex_;
  std::vector<std::size_t> requestIdIndexFor_;
  mutable std::vector<RequestForms> forms_;
  std::uint32_t requestCursor_ = 0;
  struct CachedNames {
    std::uint32_t data_type = kNoIndex;
    NameList names;
  };
  std::array<CachedNames, 2> requestNameCaches_;
  std::vector<std::function<void(const std::string&)>> closeListeners_;
  bool destroying_ = false;
};

/// The control object being identified or read; the import templates' operations ask it.
VectorFileControl* GetCurrentControlObject();
void SetCurrentControlObject(VectorFileControl* control);

/// Letters and digits kept, everything else '_', then '_' and the number.
std::string MakeIdentifier(std::string_view text, std::uint32_t number);

}  // namespace quarion::results
