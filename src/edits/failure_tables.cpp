#include <string>
#include <vector>

#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"
#include "reader/instance/pre_object.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace {

/// Titles are read through a buffer of this size.
constexpr size_t kLongestTitle = 100;

/// A failure card that lists its functions of strain rate on the card itself.
struct RateFunctions {
  explicit RateFunctions(const sdi::EntityRead& card)
      : count(ReadOr0<int>(card, "N_rate")),
        functions(ReadOr0<sdiValueEntityList>(card, "fct_ID_TAB").ids),
        scales(ReadOr0<sdiDoubleList>(card, "Fscale")),
        rates(ReadOr0<sdiDoubleList>(card, "Epsdot")) {}

  /// 0 past the end of a list that is shorter than the count.
  uint32_t Function(int row) const { return At(functions, row); }
  double Scale(int row) const { return At(scales, row); }
  double Rate(int row) const { return At(rates, row); }

  template <typename T>
  static T At(const std::vector<T>& values, int row) {
    return row >= 0 && static_cast<size_t>(row) < values.size() ? values[row] : T{};
  }

  int count;
  std::vector<uint32_t> functions;
  sdiDoubleList scales;
  sdiDoubleList rates;
};

/// Lets the option walk report a new entity as enciphered, as its source is.
void MarkEnciphered(const sdi::EntityEdit& entity) {
  if (const NOXPreObject* instance = entity.GetInstance()) {
    const_cast<NOXPreObject*>(instance)->SetCryptedContent("true");
  }
}

}  // namespace

namespace quarion::edits {

void ConvertFailureTable(sdi::ModelViewEdit& view, const sdi::EntityEdit& source,
                         int& table_counter, int& second_counter, int offset) {
  const ModelEdit edit(view);
  const int unit_id = UnitIdOf(source);
  const std::string title = source.GetName().substr(0, kLongestTitle);
  const uint32_t table_id = IdFromCounter(table_counter, offset);
  edit.PlaceBeside(source);

  const auto copy_int = [&](const sdi::EntityEdit& target, std::string_view name) {
    target.SetValue(Key(name), ReadOr0<int>(source, name));
  };
  const auto copy_double = [&](const sdi::EntityEdit& target, std::string_view name) {
    target.SetValue(Key(name), ReadOr0<double>(source, name));
  };
  const auto function = [&](std::string_view name) {
    return edit.Reference("/FUNCT", ReferencedIdOf(source, name));
  };
  const RateFunctions rate_functions(source);

  const sdi::EntityEdit card = edit.Create("/FAIL/TAB1", title);
  card.SetValue(Key("unitid"), unit_id);
  // The new card's id differs from the source's, so it is written on its id card.
  card.SetValue(Key("ID_CARD_EXIST"), sdiValue(true));
  const sdi::EntityEdit table = edit.Create("/TABLE/1", title, table_id);
  table.SetValue(Key("unitid"), unit_id);

  card.SetValue(Key("mat_id"), edit.Reference("/MAT", ReferencedIdOf(source, "mat_id")));
  copy_int(card, "Ifail_sh");
  copy_int(card, "Ifail_so");
  copy_double(card, "P_thickfail");
  copy_int(card, "Ixfem");
  for (const std::string_view name : {"Dcrit", "D", "n", "Dadv"}) copy_double(card, name);
  card.SetValue(Key("table1_ID"), edit.Reference("/TABLE", table.GetId()));
  card.SetValue(Key("Xscale1"), 1);
  card.SetValue(Key("Xscale2"), 1);
  card.SetValue(Key("fct_IDel"), function("fct_IDel"));
  copy_double(card, "Fscale_el");
  copy_double(card, "EI_ref");
  card.SetValue(Key("fct_IDt"), function("fct_IDt"));
  copy_double(card, "FscaleT");

  // A single rate is spread into two rows a hair apart, so that the table has a slope.
  const int count = rate_functions.count;
  table.SetValue(Key("ORDER"), 2);
  table.SetValue(Key("curverows"), count == 1 ? 2 : count);
  const auto write_row = [&](uint32_t row, int source_row, double rate) {
    table.SetValue(Key("tableentityarray", row),
                   edit.Reference("/FUNCT", rate_functions.Function(source_row)));
    table.SetValue(Key("A", row), rate);
    table.SetValue(Key("Fscale_array", row), rate_functions.Scale(source_row));
  };
  if (count == 1) {
    write_row(0, 0, rate_functions.Rate(0));
    write_row(1, 0, rate_functions.Rate(0) + 1e-05);
  } else {
    for (int row = 0; row < count; ++row) write_row(row, row, rate_functions.Rate(row));
  }

  ++table_counter;
  ++second_counter;
  if (source.GetInstance() && source.GetInstance()->GetCryptedContent()) {
    MarkEnciphered(card);
    MarkEnciphered(table);
  }
}

}  // namespace quarion::edits
