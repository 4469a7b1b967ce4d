// A stand-in for the distribution library. A table is a list of doubles: its length, then its
// values. Table `selector` of an object holds `selector` values: object, object + 1, ...

#include <cstdint>
#include <vector>

extern "C" {

std::uint64_t distro_get_table_size(const void* table) {
  return static_cast<std::uint64_t>(static_cast<const double*>(table)[0]);
}

double distro_get_double_table_value(const void* table, std::uint64_t index) {
  return static_cast<const double*>(table)[1 + index];
}

void distro_get_table_values(const void* table, std::vector<double>& out) {
  const auto* values = static_cast<const double*>(table);
  out.assign(values + 1, values + 1 + distro_get_table_size(table));
}

std::uint64_t distro_get_table_obj_size(std::uint64_t, std::uint64_t selector) { return selector; }

double distro_get_double_table_obj_value(std::uint64_t object, std::uint64_t, std::uint64_t index) {
  return static_cast<double>(object + index);
}

void distro_get_table_obj_values(std::uint64_t object, std::uint64_t selector,
                                 std::vector<double>& out) {
  out.clear();
  for (std::uint64_t i = 0; i < selector; ++i) out.push_back(static_cast<double>(object + i));
}

}  // extern "C"
