/*
 * Copies the elements of the current model, keyword by keyword, into arrays that the caller owns.
 * Most readers go through Fill, which walks a selection, writes each element's common fields with
 * WriteElement and then calls a lambda for the fields that only this keyword has. Shells go
 * through FillShells, which reads the mesh records directly and splits the copying into pieces.
 * The model comes from the session. No export is told how long the arrays are, so they must be
 * large enough beforehand; CPP_ELEM_COUNT gives a number to size them by.
 */
#include <algorithm>
#include <array>
#include <span>
#include <type_traits>
#include <vector>

#include "api/frame.hpp"
#include "api/mesh_stretches.hpp"
#include "api/session.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/mesh/mesh_records.hpp"
#include "runtime/platform/write_ahead.hpp"
#include "sdi/block/element_data.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

using sdi::ElementRead;

// Counting and reading share this constant, since ForEachElement compares with it to decide on the
// id filter.
constexpr std::string_view kTetra4 = "/TETRA4";

// Visits the elements of a keyword in the order of the selection. The whole walk is one guarded
// body: an exception from a visit ends it, and what was written until then stays. Tetra4 elements
// whose id is 0 or negative as an int are passed over, so they take no row in the caller's arrays.
void ForEachElement(std::string_view keyword, auto visit) {
  Guarded([&] {
    const bool needs_positive_id = keyword == kTetra4;
    for (sdi::SelectionElementRead all(GetSession().model(), keyword); all.Next();) {
      if (!needs_positive_id || static_cast<int>(all->GetId()) > 0) visit(*all);
    }
  });
}

/// The caller's arrays for one keyword.
struct Connectivity {
  std::string_view keyword;
  // How many nodes go into the row itself; an element with fewer gets zeros for the rest.
  std::size_t node_count;
  // Each row has `width` integers: slot 0 is left untouched, the nodes start at slot 1 and the id
  // takes the last slot. With 4 nodes the width must be at least 6, or the id would overwrite a
  // node.
  int* rows;
  std::ptrdiff_t width;
  int* parts;
  int* submodels;
  // The index of the walk's first element in rows, parts and submodels, so that several keywords
  // can share these arrays one behind the other.
  std::ptrdiff_t first = 0;
  /// For the nodes behind the first `node_count`.
  int* more = nullptr;
  // Integers in each row of `more`. Its rows count from the first element of this walk and not
  // from the start of the shared arrays.
  std::ptrdiff_t more_width = 0;
};

/// Writes one element's fields to the caller's arrays, at `index`.
void WriteElement(const Connectivity& out, std::ptrdiff_t index, const sdi::ElementFields& fields,
                  Session& session) {
  const std::span<const uint32_t> nodes = fields.node_ids;
  int* const row = out.rows + index * out.width;
  for (std::size_t i = 0; i < out.node_count; ++i) {
    row[1 + i] = i < nodes.size() ? static_cast<int>(nodes[i]) : 0;
  }
  row[out.width - 1] = static_cast<int>(fields.id);
  // Without further nodes the element's row in `more` is not touched, so the caller sees there
  // what it had put in before.
  if (out.more && nodes.size() > out.node_count) {
    const auto rest = nodes.subspan(out.node_count);
    // An element with 20 nodes and a node_count of 8 has 12 left over. With more_width 12 all are
    // copied, with 10 the last two are dropped, and a negative width copies none. At index 105
    // with first 100 they go to row 5 of `more`.
    std::copy_n(rest.begin(), std::clamp<std::ptrdiff_t>(out.more_width, 0, std::ssize(rest)),
                out.more + (index - out.first) * out.more_width);
  }
  out.parts[index] = static_cast<int>(fields.part_id);
  out.submodels[index] = session.SubmodelIndex(fields.include_id);
}

/// Calls `extras` with each element and its index in the caller's arrays.
void Fill(Connectivity out, auto extras) {
  Session& session = GetSession();
  std::ptrdiff_t index = out.first;
  ForEachElement(out.keyword, [&](const ElementRead& element) {
    WriteElement(out, index, element.GetFields(), session);
    // The extras run after the common fields and with the same index, so they may overwrite what
    // WriteElement put into the row. Only then does the index move on.
    extras(element, index++);
  });
}

// For keywords that have nothing beyond the common fields.
void Fill(const Connectivity& out) {
  Fill(out, [](const ElementRead&, std::ptrdiff_t) {});
}

void FillWithUnits(const Connectivity& out, int* unit_ids) {
  Fill(out, [&](const ElementRead& element, std::ptrdiff_t i) { unit_ids[i] = UnitIdOf(element); });
}

/// Shells are most of a model, so they come from the records, in the order of a walk over their
/// keyword, and not through handles and generic values; each row is written in place, in one pass.
template <class Record>
void FillShells(const Connectivity& out, double* angles, double* thicknesses, int* unit_ids) {
  Guarded([&] {
    Session& session = GetSession();
    sdi::SDIModelViewQuarionblk* view = session.model();
    if (!view) return;
    // The records come in the view's record order, so the index of a shell depends on that order
    // and not on its id.
    const auto shells = sdi::ElementRecordsOf<Record>(view->model().mesh, view->record_order());
    const std::size_t count = shells.size();
    // The arrays are announced with the exact extent that is written below, from out.first on. A
    // negative width counts as 0 here, since it would turn into a huge size when cast.
    PrepareArrayToWrite(out.rows + out.first * out.width,
                        count * static_cast<std::size_t>(std::max<std::ptrdiff_t>(out.width, 0)));
    PrepareArrayToWrite(out.parts + out.first, count);
    PrepareArrayToWrite(out.submodels + out.first, count);
    PrepareArrayToWrite(angles + out.first, count);
    PrepareArrayToWrite(thicknesses + out.first, count);
    PrepareArrayToWrite(unit_ids + out.first, count);

    constexpr std::size_t kNodeCount = std::tuple_size_v<decltype(Record::nodes)>;
    const MeshPool<Record>& pool = view->model().mesh.template elements<Record>();
    // The walk's shells are listed on this thread, then copied side by side; the pool gives
    // their includes by stretches.
    static_assert(IncludeApart<Record>);
    // The stretches are listed before any copying starts, and each carries its own place in the
    // output. Pieces can therefore be filled in any order without waiting for each other.
    SubmodelIndexOfRuns submodel_index(session);
    std::vector<MeshStretch<Record>> stretches;
    // Starts at out.first, so that the `out` of a stretch is already an index in the caller's
    // arrays.
    std::size_t listed = out.first;
    shells.ForEachRun([&](std::span<const Record> run) {
      AddStretches(pool, run, submodel_index, listed, stretches);
    });
    // The widths are constants for the rows that the exports' callers give, so that a row is a few
    // stores; any other is written the same way with the widths read.
    const auto fill = [&](auto node_count, auto width) {
      CopySideBySide<Record>(stretches, [&](std::span<const MeshStretch<Record>> piece) {
        // Each piece makes its own id reader, so the pieces share none.
        auto id_of = pool.WalkIds();
        for (const MeshStretch<Record>& stretch : piece) {
          const std::size_t first = stretch.first;
          const std::span<const Record> run = stretch.records;
          const auto at = static_cast<std::ptrdiff_t>(stretch.out);
          // A stretch lies in one block of the pool: the reals it keeps apart are looked up once,
          // at the first shell of the stretch that has any.
          const ShellReals* reals = nullptr;
          // And so are its marks: none when all its shells have slot 0 and blank fields.
          const auto* const marks = pool.sides().MarksBlockAt(first);
          // The marks pointer stands at the start of the block, so a shell's mark is found by its
          // place within the block. Were kBlockSize 1024, a stretch starting at 2053 would begin
          // at mark 5.
          const std::size_t marks_from = first % MeshPool<Record>::kBlockSize;
          // The caller's arrays in locals, and each record's fields read before any is written:
          // the caller's integers might be the records' for all the compiler knows.
          int* row_at = out.rows + at * out.width;
          int* const parts_at = out.parts + at;
          int* const units_at = unit_ids + at;
          double* const angles_at = angles + at;
          double* const thicknesses_at = thicknesses + at;
          // The pool keeps the parts by runs: a stretch of one part at a time.
          pool.ForEachPartStretch(first, first + run.size(),
                                  [&](std::size_t from, std::size_t to, std::uint32_t part_id) {
                                    // The bounds are places in the pool; taking `first` off makes
                                    // them offsets in the stretch. For a stretch from 100, a part
                                    // that holds 110 to 130 fills entries 10 to 29.
                                    std::fill(parts_at + (from - first), parts_at + (to - first),
                                              static_cast<int>(part_id));
                                  });
          std::fill_n(out.submodels + at, run.size(), stretch.submodel);
          for (std::size_t i = 0; i < run.size(); ++i) {
            const Record& shell = run[i];
            const std::array nodes = shell.nodes;
            const std::uint32_t id = id_of(first + i);
            const std::uint8_t blank_fields = marks ? marks[marks_from + i].blank_fields : 0;
            const std::uint8_t unit_slot = marks ? marks[marks_from + i].unit_slot : 0;
            for (std::size_t node = 0; node < node_count; ++node) {
              // The test matters only when the caller asks for more nodes than the record has: the
              // extra slots get 0 and the array is not read past its end.
              row_at[1 + node] = node < kNodeCount ? static_cast<int>(nodes[node]) : 0;
            }
            row_at[width - 1] = static_cast<int>(id);
            row_at += width;
            // A shell that holds its reals itself has a blank thickness, and a blank angle or one
            // of 0: both give 0.
            if (blank_fields & Record::kFieldsApart) [[unlikely]] {
              if (!reals) {
                // Moved on to the first shell of the stretch, so that reals[i] belongs to run[i].
                // This holds because a stretch never crosses a block.
                reals = pool.sides().BlockAt(first) + first % MeshPool<Record>::kBlockSize;
              }
              angles_at[i] = ZeroIfUnset(reals[i].phi_z);
              thicknesses_at[i] = ZeroIfUnset(reals[i].thickness);
            } else {
              angles_at[i] = 0;
              thicknesses_at[i] = 0;
            }
            // Most units are found through a small slot number. The slot kUnitApart says that the
            // unit is not in that table, and then it is looked up for this one shell.
            units_at[i] = static_cast<int>(unit_slot == pool.sides().kUnitApart
                                               ? ShellFieldsAt(pool, first + i).unit_id
                                               : pool.sides().UnitAt(unit_slot));
          }
        }
      });
    };
    // The usual row is slot 0, the nodes and the id: a width of 6 for four nodes and 5 for three.
    // The integral constants convert to plain numbers inside `fill`, so both branches run the same
    // code.
    if (out.node_count == kNodeCount && out.width == kNodeCount + 2) {
      fill(std::integral_constant<std::size_t, kNodeCount>(),
           std::integral_constant<std::ptrdiff_t, kNodeCount + 2>());
    } else {
      fill(out.node_count, out.width);
    }
  });
}

}  // namespace

void CPP_ELEM_COUNT(const char* keyword, const int* length, int* count, const int* flag) {
  *count = 0;
  Guarded([&] {
    std::string text(TextIn(keyword, length));
    if (!text.starts_with('/')) text.insert(text.begin(), '/');
    // Counted by the same filtered walk that CPP_TETRA4_READ uses, so that the count matches the
    // rows it writes. Comparing only the start lets a text with trailing characters pass.
    if (text.starts_with(kTetra4)) return ForEachElement(kTetra4, [&](const auto&) { ++*count; });
    // The model knows these elements as /BRIC20, the keyword that CPP_BRICK20_READ walks. With a
    // flag other than 0 they are not counted and the result stays 0.
    if (text.starts_with("/BRICK20")) {
      if (*flag != 0) return;
      text = "/BRIC20";
    }
    *count = static_cast<int>(sdi::SelectionElementRead(GetSession().model(), text).Count());
  });
}
QUARION_ALIASES(CPP_ELEM_COUNT, cpp_elem_count);

void CPP_SHELL_READ(int* rows, const int* width, int* parts, double* angles, double* thicknesses,
                    int* submodels, int* unit_ids) {
  FillShells<QuarionShell>({"/SHELL", 4, rows, *width, parts, submodels}, angles, thicknesses,
                           unit_ids);
}
QUARION_ALIASES(CPP_SHELL_READ, cpp_shell_read);

void CPP_SH3N_READ(int* rows, const int* width, int* parts, double* angles, double* thicknesses,
                   int* submodels, int* unit_ids) {
  FillShells<QuarionSh3n>({"/SH3N", 3, rows, *width, parts, submodels}, angles, thicknesses,
                          unit_ids);
}
QUARION_ALIASES(CPP_SH3N_READ, cpp_sh3n_read);

void CPP_QUAD_READ(int* rows, const int* width, int* parts, int* submodels, int* unit_ids) {
  FillWithUnits({"/QUAD", 4, rows, *width, parts, submodels}, unit_ids);
}
QUARION_ALIASES(CPP_QUAD_READ, cpp_quad_read);

void CPP_TRIA_READ(int* rows, const int* width, int* parts, int* submodels, int* unit_ids) {
  FillWithUnits({"/TRIA", 3, rows, *width, parts, submodels}, unit_ids);
}
QUARION_ALIASES(CPP_TRIA_READ, cpp_tria_read);

void CPP_BRICK_READ(int* rows, const int* width, int* parts, int* submodels) {
  Fill({"/BRICK", 8, rows, *width, parts, submodels});
}
QUARION_ALIASES(CPP_BRICK_READ, cpp_brick_read);

void CPP_BRICK20_READ(int* rows, const int* width, int* more, const int* more_width,
                      const int* first, int* parts, int* submodels) {
  // Nodes 1 to 8 go to the row and the following ones to `more`. Only rows, parts and submodels
  // are shifted by *first.
  Fill({"/BRIC20", 8, rows, *width, parts, submodels, *first, more, *more_width});
}
QUARION_ALIASES(CPP_BRICK20_READ, cpp_brick20_read);

void CPP_SHEL16_READ(int* rows, const int* width, int* more, const int* more_width,
                     const int* first, int* parts, int* submodels) {
  Fill({"/SHEL16", 8, rows, *width, parts, submodels, *first, more, *more_width});
}
QUARION_ALIASES(CPP_SHEL16_READ, cpp_shel16_read);

void CPP_TETRA10_READ(int* rows, const int* width, int* more, const int* more_width,
                      const int* first, int* parts, int* submodels) {
  Fill({"/TETRA10", 4, rows, *width, parts, submodels, *first, more, *more_width});
}
QUARION_ALIASES(CPP_TETRA10_READ, cpp_tetra10_read);

void CPP_TETRA4_READ(int* rows, const int* width, const int* first, int* parts, int* submodels) {
  // Goes through the positive-id filter because the keyword is kTetra4.
  Fill({kTetra4, 4, rows, *width, parts, submodels, *first});
}
QUARION_ALIASES(CPP_TETRA4_READ, cpp_tetra4_read);

void CPP_PENTA6_READ(int* rows, const int* width, const int* first, int* parts, int* submodels) {
  Fill({"/PENTA6", 6, rows, *width, parts, submodels, *first});
}
QUARION_ALIASES(CPP_PENTA6_READ, cpp_penta6_read);

void CPP_BEAM_READ(int* rows, const int* width, int* parts, int* submodels, double* vx, double* vy,
                   double* vz) {
  // A beam that has only two nodes gets 0 in the third slot. Components that the deck leaves unset
  // are given as 0 too.
  Fill({"/BEAM", 3, rows, *width, parts, submodels}, [&](const ElementRead& beam, auto i) {
    vx[i] = ZeroIfUnset(beam.Get<double>("Vx"));
    vy[i] = ZeroIfUnset(beam.Get<double>("Vy"));
    vz[i] = ZeroIfUnset(beam.Get<double>("Vz"));
  });
}
QUARION_ALIASES(CPP_BEAM_READ, cpp_beam_read);

void CPP_TRUSS_READ(int* rows, const int* width, int* parts, int* submodels) {
  Fill({"/TRUSS", 2, rows, *width, parts, submodels});
}
QUARION_ALIASES(CPP_TRUSS_READ, cpp_truss_read);

void CPP_RIVET_READ(int* rows, const int* width, int* parts, int* submodels) {
  Fill({"/RIVET", 2, rows, *width, parts, submodels});
}
QUARION_ALIASES(CPP_RIVET_READ, cpp_rivet_read);

void CPP_SPRING_READ(int* rows, const int* width, int* more, const int* more_width, int* parts,
                     int* submodels, int* skews) {
  // The 0 for `first` is spelled out only to reach the two fields behind it. Nodes after the third
  // go to `more`.
  Fill({"/SPRING", 3, rows, *width, parts, submodels, 0, more, *more_width},
       [&](const ElementRead& spring, auto i) { skews[i] = ReferencedId(spring, "Skew_ID"); });
}
QUARION_ALIASES(CPP_SPRING_READ, cpp_spring_read);

void CPP_SPHCEL_READ(int* rows, const int* width, int* parts, int* submodels, int* flags,
                     double* masses, int* unit_ids) {
  // With a node_count of 0 WriteElement puts only the id, in the last slot. The lambda then sets
  // slot 1 to 1 and slot 2 to the id, so the width must be at least 3.
  Fill({"/SPHCEL", 0, rows, *width, parts, submodels}, [&](const ElementRead& cell, auto i) {
    rows[i * *width + 1] = 1;
    rows[i * *width + 2] = static_cast<int>(cell.GetId());
    flags[i] = cell.Get<int>("Flag");
    masses[i] = cell.Get<double>("MASS");
    unit_ids[i] = UnitIdOf(cell);
  });
}
QUARION_ALIASES(CPP_SPHCEL_READ, cpp_sphcel_read);

void CPP_XELEM_PREREAD(int* node_groups, int* submodels) {
  // The walk has no index: the pointers are parameters taken by value, and moving them on leaves
  // the caller's own alone.
  ForEachElement("/XELEM", [&](const ElementRead& element) {
    *node_groups++ = ReferencedId(element, "grnod_ID");
    *submodels++ = GetSession().SubmodelIndex(element.GetIncludeId());
  });
}
QUARION_ALIASES(CPP_XELEM_PREREAD, cpp_xelem_preread);

void CPP_XELEM_READ(int* ids, int* node_groups, int* parts, int* submodels) {
  // Fills two of the four arrays in a walk of its own. Entry k of all four belongs to one element
  // because both walks use the same keyword on the same model.
  CPP_XELEM_PREREAD(node_groups, submodels);
  ForEachElement("/XELEM", [&](const ElementRead& element) {
    *ids++ = static_cast<int>(element.GetId());
    *parts++ = static_cast<int>(element.GetPartId());
  });
}
QUARION_ALIASES(CPP_XELEM_READ, cpp_xelem_read);

void CPP_ELEM_SUB_TAG(const int* code, int* tags) {
  constexpr std::pair<int, std::string_view> kKeywords[] = {
      {21, "/SPRING"}, {60, "/BEAM"},   {61, "/TRUSS"},
      {103, "/SH3N"},  {104, "/SHELL"}, {208, "/BRICK"},
  };
  for (const auto& [known, keyword] : kKeywords) {
    // Code 104, for example, walks /SHELL and writes one tag for each shell, in selection order. A
    // code that is not in the table writes nothing, so the tags keep what the caller had there.
    if (known != *code) continue;
    ForEachElement(keyword, [&](const ElementRead& element) {
      *tags++ = GetSession().SubmodelTag(element.GetIncludeId());
    });
  }
}
QUARION_ALIASES(CPP_ELEM_SUB_TAG, cpp_elem_sub_tag);
