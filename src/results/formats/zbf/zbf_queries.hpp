#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "results/core/vector_file_control.hpp"

namespace quarion::results {

class ZBFReaderPrivateDatatype;

/// The answers of a curve-stream file (and of a reader library) to the queries that depend on
/// requests given by entity id and on entity type names. Nothing means the control object's own.
class ZbfQueries : public ReaderQueries {
 public:
  explicit ZbfQueries(VectorFileControl& control) : control_(control) {}

  std::optional<std::uint32_t> NumRequests(std::uint32_t dt) override;
  const char* RequestName(std::uint32_t dt, std::uint32_t req) override;
  const NameList* RequestNames(std::uint32_t dt) override;
  std::optional<std::uint32_t> RequestId(std::uint32_t dt, std::uint32_t req) override;
  bool AnswersRequests(std::uint32_t dt) override;
  std::uint32_t FindRequestById(std::uint32_t dt, std::uint32_t id) override;
  std::uint32_t FindRequest(std::uint32_t dt, const char* name, bool* exact) override;
  const char* DataTypeEntityName(std::uint32_t dt) override;
  const char* DataTypeEntityCode(std::uint32_t dt) override;
  std::optional<bool> HasEntityRequests(std::uint32_t dt) override;
  std::optional<bool> HasLongRequestNames(std::uint32_t dt) override;
  const char* SolverName() override;

 private:
  ZBFReaderPrivateDatatype* Data() const;
  const std::vector<std::uint32_t>* Ids(std::uint32_t dt) const;
  std::string Label(std::uint32_t dt, std::uint32_t id);

  VectorFileControl& control_;
  /// Labels handed out stay valid for the next nine.
  std::array<std::string, 10> labels_;
  std::size_t nextLabel_ = 0;
  std::string solver_;
  /// Per data type, the first request of each id; made on the first search.
  std::vector<std::unordered_map<std::uint32_t, std::uint32_t>> idIndex_;
};

/// The solver that a reader program's name suggests; "Unknown" when none.
const char* GuessSolverFromReaderName(const std::string& program);

}  // namespace quarion::results
