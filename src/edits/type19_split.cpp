/*
 * Plans, without touching the model, the entities that replace a type 19 interface. SplitType19
 * first settles the two sides and works out all new ids from the counters, then plans one or two
 * /INTER/TYPE7, one /INTER/TYPE11, and the node groups and lines of the sides that are surfaces. A
 * Writer fills each planned entity with values of its own or copied from the interface's
 * parameters. As the ids are fixed up front, the interfaces can refer to groups and lines that
 * come later in the plan. The counters are raised at the end.
 */
#include "edits/type19_split.hpp"

#include "runtime/text/format.hpp"

namespace quarion::edits {

// The three lists decide how ReadType19 reads a name, and the real list also decides which zero
// Copy writes for a missing one. A name that the split copies must therefore stand in the list of
// its type; one that is in none of them is never read and comes out as integer 0.
const std::vector<std::string_view> kType19Integers = {"type7_Istf",
                                                       "Ithe",
                                                       "Igap",
                                                       "Ibag",
                                                       "Idel7",
                                                       "Icurv",
                                                       "Irem_Gap",
                                                       "Irem_i2",
                                                       "Deactivate_X_BC",
                                                       "Deactivate_Y_BC",
                                                       "Deactivate_Z_BC",
                                                       "INACTIV",
                                                       "Ifric",
                                                       "Ifiltr",
                                                       "IFORM",
                                                       "IFORM1"};
const std::vector<std::string_view> kType19Reals = {"GAPSCALE", "GAPMAX",      "EDGE_SCALE_GAP",
                                                    "STMIN",    "STMAX",       "PrMesh_Size",
                                                    "Tmin",     "TYPE7_SCALE", "FRIC",
                                                    "GAP",      "TSTART",      "TSTOP",
                                                    "STIFF_DC", "FRIC_DC",     "SORT_FACT",
                                                    "Xfreq",    "C1",          "C2",
                                                    "C3",       "C4",          "C5",
                                                    "C6",       "Kthe",        "T_Initial",
                                                    "Crx",      "F_RAD",       "D_RAD",
                                                    "Fmax",     "HEAT_AL"};
const std::vector<std::string_view> kType19References = {"TYPE7_N1", "TYPE7_N2", "ISENSOR",
                                                         "Fric_ID", "fct_ID_k"};

int Type19Interface::Int(std::string_view name) const {
  const auto found = parameters.find(name);
  return found == parameters.end() ? 0 : found->second.GetOr<int>();
}

double Type19Interface::Real(std::string_view name) const {
  const auto found = parameters.find(name);
  return found == parameters.end() ? 0.0 : found->second.GetOr<double>();
}

namespace {

sdiValue Reference(std::string_view keyword, uint32_t id) {
  return sdiValueEntity(sdiValueEntityType(keyword), id);
}

/// Writes values in order, from the interface's parameters or of their own.
class Writer {
 public:
  Writer(PlannedEntity& entity, const Type19Interface& source) : entity_(entity), source_(source) {}

  // Appends and does not replace: a name set twice is written to the model twice, in that order.
  void Set(std::string_view name, sdiValue value) {
    entity_.values.emplace_back(std::string(name), std::move(value));
  }
  /// Under the same name, or another, in the parameter's own type.
  void Copy(std::string_view name, std::string_view from = {}) {
    // The value is looked up by the source's name, and so is the type of its zero: copying "Kthe"
    // to "R_TH" when the interface lacks it gives the real 0.0, not the integer 0.
    if (from.empty()) from = name;
    const auto found = source_.parameters.find(from);
    Set(name, found != source_.parameters.end() ? found->second : Zero(from));
  }
  void CopyAll(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) Copy(name);
  }
  // The parameter holds only the id, so the keyword must be given here. A missing parameter gives
  // a reference with id 0.
  void Refer(std::string_view name, std::string_view keyword, std::string_view from = {}) {
    Set(name, Reference(keyword, static_cast<uint32_t>(source_.Int(from.empty() ? name : from))));
  }

 private:
  static sdiValue Zero(std::string_view name) {
    // Whatever is not listed as a real gets an integer zero, references included.
    for (const std::string_view real : kType19Reals) {
      if (real == name) return 0.0;
    }
    return 0;
  }

  PlannedEntity& entity_;
  const Type19Interface& source_;
};

}  // namespace

// The interface is taken by value because its empty side is filled in below. The counters are a
// copy too, but their members are references, so raising them reaches the caller.
std::vector<PlannedEntity> SplitType19(Type19Interface source, Type19Counters counters) {
  // One missing side takes the other's surface, which makes a contact of the surface with itself.
  if (source.secondary == 0 && source.main != 0) {
    source.secondary = source.main;
    source.secondary_is_set = source.main_is_set;
  } else if (source.main == 0 && source.secondary != 0) {
    source.main = source.secondary;
    source.main_is_set = source.secondary_is_set;
  }
  // Compared after the filling in: secondary 5 and main 0 have become 5 and 5, which is one
  // surface. Two empty sides also count as one.
  const bool two_surfaces = source.secondary != source.main;
  const uint32_t S = source.secondary, M = source.main;
  const int first_interface = counters.interfaces - counters.offset;
  const uint32_t G = static_cast<uint32_t>(counters.groups - counters.offset + 1);
  const uint32_t L = static_cast<uint32_t>(counters.lines - counters.offset + 1);
  // Unlike the new ids, this one keeps the offset: interface 7 with offset 100 is referred to as
  // 107.
  const int type19_reference = counters.offset + static_cast<int>(source.id);
  const bool takes_over = counters.take_over == 1;
  // Clearing the starter's flag lets just one interface keep its id, until the starter sets the
  // flag again.
  if (takes_over) counters.take_over = 0;
  const int ithe = source.Int("Ithe");
  const int ifric = source.Int("Ifric");
  const int icurv = source.Int("Icurv");

  std::vector<PlannedEntity> planned;
  // The Writer refers to the last element of `planned`, and the next call may move the elements.
  // Finish writing one entity before planning another.
  const auto plan = [&](std::string_view keyword, uint32_t id, std::string title) -> Writer {
    PlannedEntity& entity = planned.emplace_back();
    entity.keyword = keyword;
    entity.id = id;
    entity.title = std::move(title);
    Writer writer(entity, source);
    writer.Set("unitid", source.unit_id);
    return writer;
  };

  // Plans the contact of one side's nodes with the other side's surface. A set is referred to
  // directly, while a surface goes through the node group `group`, which groups_of plans under the
  // same id.
  const auto node_to_surface = [&](uint32_t id, uint32_t secondary, bool secondary_is_set,
                                   uint32_t group, uint32_t main, int reference) {
    Writer type7 = plan("/INTER/TYPE7", id, source.title);
    type7.Set("IEDGE_TYPE19", 0);
    type7.Set("secondaryentityids",
              secondary_is_set ? Reference("/SET", secondary) : Reference("/GRNOD/SURF", group));
    type7.Set("mainentityids", Reference("/SURF", main));
    type7.CopyAll({"type7_Istf", "Igap", "Ibag", "Idel7", "Icurv", "GAPSCALE", "GAPMAX", "STMIN",
                   "STMAX", "PrMesh_Size", "Tmin"});
    type7.Copy("I_TH", "Ithe");
    type7.Copy("IKREM", "Irem_Gap");
    type7.Copy("ICOG", "Irem_i2");
    // The two nodes are handed on only for these two values of Icurv; for others the names are not
    // written at all.
    if (icurv == 1 || icurv == 2) {
      type7.Refer("TYPE7_N1", "/NODE");
      type7.Refer("TYPE7_N2", "/NODE");
    }
    type7.CopyAll({"TYPE7_SCALE", "FRIC", "GAP", "EDGE_SCALE_GAP", "TSTART", "TSTOP",
                   "Deactivate_X_BC", "Deactivate_Y_BC", "Deactivate_Z_BC"});
    type7.Set("ID_TYPE19", reference);
    type7.CopyAll(
        {"INACTIV", "STIFF_DC", "FRIC_DC", "SORT_FACT", "Ifric", "Ifiltr", "Xfreq", "IFORM"});
    type7.Refer("ISENSOR", "/SENSOR");
    type7.Refer("Fric_ID", "/FRICTION");
    // The coefficients build up: Ifric 0 writes none, 1 writes C1 to C5, and 2 or more adds C6.
    if (ifric > 0) type7.CopyAll({"C1", "C2", "C3", "C4", "C5"});
    if (ifric > 1) type7.Copy("C6");
    if (ithe == 1) {
      type7.Copy("R_TH", "Kthe");
      type7.Refer("fct_ID_k", "/FUNCT");
      type7.CopyAll({"T_Initial", "IFORM1", "Crx", "F_RAD", "D_RAD", "Fmax", "HEAT_AL"});
    }
  };
  // An interface that takes over the id has no separate type 19 interface to point to and gets -1.
  // The id first_interface then stays unused, as the others still count on from it.
  node_to_surface(takes_over ? source.id : static_cast<uint32_t>(first_interface), S,
                  source.secondary_is_set, G, M, takes_over ? -1 : type19_reference);
  // The other direction, with the sides and their groups swapped. For a single surface it would
  // repeat the contact above.
  if (two_surfaces) {
    node_to_surface(static_cast<uint32_t>(first_interface + 1), M, source.main_is_set, G + 1, S,
                    type19_reference);
  }

  {
    // Follows the type 7 interfaces: with first_interface 12 it gets 14 for two surfaces and 13
    // for one.
    Writer type11 =
        plan("/INTER/TYPE11", static_cast<uint32_t>(first_interface + (two_surfaces ? 2 : 1)),
             source.title);
    type11.Set("IEDGE_TYPE19", 0);
    type11.Set("secondaryentityids",
               source.secondary_is_set ? Reference("/SET", S) : Reference("/LINE/SURF", L));
    // Each surface side takes two line ids, so the main side's first line is L + 2. With one
    // surface both sides share line L, and the contact is of the line with itself.
    type11.Set("mainentityids", source.main_is_set
                                    ? Reference("/SET", M)
                                    : Reference("/LINE/SURF", two_surfaces ? L + 2 : L));
    type11.Copy("Istf", "type7_Istf");
    type11.Copy("Ithe");
    const int igap = source.Int("Igap");
    // Only 2 is changed, to 1; other values pass as they are.
    type11.Set("Igap", igap == 2 ? 1 : igap);
    type11.Copy("IKREM", "Irem_Gap");
    type11.Copy("NodDel11", "Idel7");
    type11.CopyAll({"STMIN", "STMAX", "PrMesh_Size", "Tmin", "IFORM"});
    type11.Refer("ISENSOR", "/SENSOR");
    type11.Copy("TYPE11_SCALE", "TYPE7_SCALE");
    type11.CopyAll({"FRIC", "GAP", "EDGE_SCALE_GAP", "TSTART", "TSTOP", "Deactivate_X_BC",
                    "Deactivate_Y_BC", "Deactivate_Z_BC"});
    type11.Set("ID_TYPE19", type19_reference);
    type11.CopyAll({"INACTIV", "STIFF_DC", "FRIC_DC", "SORT_FACT"});
    type11.Refer("Fric_ID", "/FRICTION");
    if (ithe > 0) {
      type11.Copy("Kthe");
      type11.Refer("fct_ID_k", "/FUNCT");
      type11.Copy("A_scale_k", "Crx");
      type11.Copy("Tint", "T_Initial");
      type11.CopyAll({"IFORM1", "F_RAD", "D_RAD"});
    }
  }

  // Each surface side has its node group and lines; a set side needs none.
  const auto groups_of = [&](uint32_t surface, uint32_t group, uint32_t line) {
    // For interface 7 and surface 3 the node group is called "Type19 interface nb 7 Automatically
    // generated node group from surface 3".
    const auto title = [&](std::string_view middle) {
      return Printf("Type19 interface nb %u %s %u", source.id, std::string(middle).c_str(),
                    surface);
    };
    const auto group_of_surface = [&](std::string_view keyword, uint32_t id,
                                      std::string_view middle) {
      Writer writer = plan(keyword, id, title(middle));
      writer.Set("idsmax", 1);
      writer.Set("ids", sdiValueEntityList(sdiValueEntityType("/SURF"), {surface}));
    };
    group_of_surface("/GRNOD/SURF", group, "Automatically generated node group from surface");
    group_of_surface("/LINE/SURF", line, "Automatically generated ext. edges line from surface");
    group_of_surface("/LINE/EDGE", line + 1, "Automatically generated line from surface");
  };
  if (!source.secondary_is_set) groups_of(S, G, L);
  // The main side keeps its second place even when the secondary side is a set: G, L and L + 1 are
  // then left unused rather than handed to it. With a single surface the line above has already
  // made everything.
  if (two_surfaces && !source.main_is_set) groups_of(M, G + 1, L + 2);

  counters.interfaces += two_surfaces ? 3 : 2;
  counters.groups += two_surfaces ? 2 : 1;
  counters.lines += two_surfaces ? 4 : 2;
  return planned;
}

}  // namespace quarion::edits
