#pragma once

#include <string>
#include <utility>
#include <vector>

#include "descriptor/units/units_database.hpp"
#include "runtime/messages/parser_base.hpp"

namespace quarion {

/// Reads a units file, a sequence of statements such as
///
///     QUANTITY("FREQUENCY") { ID = 7; POW[TIME] = -1; ADD_UNIT("Hz", 1); }
class KzUnitsParser_t : public KdParserBase_t {
 public:
  using KdParserBase_t::KdParserBase_t;

  /// Throws QE_Error_t, quoting the line at fault.
  KzUnitsDatabase_t readFile();

 private:
  struct Statement {
    int index = 0;
    std::string name;
    KzDimensions_t dimensions;
    std::vector<std::pair<std::string, UnitValue>> units;
  };

  void readQuantity(KzUnitsDatabase_t& database);
  void readName(Statement& quantity);
  void readProperty(Statement& quantity);
  int readIndex();
  void readPower(KzDimensions_t& dimensions);
  BaseDimension readBaseDimension();
  std::pair<std::string, UnitValue> readUnit();
  void expect(char c);
};

}  // namespace quarion
