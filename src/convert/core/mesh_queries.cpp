#include "convert/core/mesh_queries.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/node_placements.hpp"
#include "convert/core/part_references.hpp"
#include "convert/core/set_expansion.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr double kEvenPositions[10][10] = {
    {0},
    {-0.5, 0.5},
    {-0.5, 0, 0.5},
    {-0.5, -0.1666667, 0.1666667, 0.5},
    {-0.5, -0.25, 0, 0.25, 0.5},
    {-0.5, -0.3, -0.1, 0.1, 0.3, 0.5},
    {-0.5, -0.3333333, -0.1666667, 0, 0.1666667, 0.3333333, 0.5},
    {-0.5, -0.3571429, -0.2142857, -0.0714286, 0.0714286, 0.2142857, 0.3571429, 0.5},
    {-0.5, -0.375, -0.25, -0.125, 0, 0.125, 0.25, 0.375, 0.5},
    {-0.5, -0.3888889, -0.2777778, -0.1666667, -0.0555555, 0.0555555, 0.1666667, 0.2777778,
     0.3888889, 0.5},
};

/// The point turned about the axis through `at` along `axis` by `degrees`, the right-hand way.
Triple Rotated(const Triple& point, const Triple& at, const Triple& axis, double degrees) {
  const double length = VectorLength(axis);
  if (length == 0) return point;
  const Triple k = axis / length;
  const Triple v = point - at;
  // A quarter turn, or any number of them, is exact: the axes of a deck turned by 90 degrees stay
  // the axes.
  const double quarters = degrees / 90;
  const double angle = degrees * std::numbers::pi / 180;
  double c = std::cos(angle), s = std::sin(angle);
  if (std::isfinite(quarters) && quarters == std::round(quarters)) {
    constexpr double kCos[] = {1, 0, -1, 0};
    // The remainder of a whole number of quarters is exact, however many turns they make.
    const double quarter = std::fmod(quarters, 4);
    const size_t at_quarter = static_cast<size_t>(quarter < 0 ? quarter + 4 : quarter);
    c = kCos[at_quarter];
    s = kCos[(at_quarter + 3) % 4];
  }
  return at + c * v + s * CrossProduct(k, v) + (1 - c) * DotProduct(k, v) * k;
}

/// The vector whose components along the axes `from` are its components along the axes `to`.
Triple Reframed(const Triple& vector, const std::array<Triple, 3>& from,
                const std::array<Triple, 3>& to) {
  return DotProduct(vector, from[0]) * to[0] + DotProduct(vector, from[1]) * to[1] +
         DotProduct(vector, from[2]) * to[2];
}

/// The unit axes of the frame of three points, as a placement by six points takes them: x from
/// the first to the second, z normal to the plane of the three, y the third; none where the three
/// stand on a line.
std::optional<std::array<Triple, 3>> FrameOfPoints(const Triple& first, const Triple& second,
                                                   const Triple& third) {
  const Triple x = second - first;
  const Triple z = CrossProduct(x, third - first);
  const double size = std::max(VectorLength(x), VectorLength(third - first));
  if (VectorLength(x) == 0 || VectorLength(z) <= 1e-12 * size * size) return std::nullopt;
  const Triple unit_x = x / VectorLength(x), unit_z = z / VectorLength(z);
  return std::array<Triple, 3>{unit_x, CrossProduct(unit_z, unit_x), unit_z};
}

}  // namespace

Triple Move::Of(const Triple& point, bool backwards) const {
  switch (kind) {
    case kShift:
      return backwards ? point - a : point + a;
    case kScale: {
      const auto by = [backwards](double value, double factor) {
        return !backwards ? value * factor : factor != 0 ? value / factor : value;
      };
      return {by(point.x, a.x), by(point.y, a.y), by(point.z, a.z)};
    }
    case kTurn:
      return Rotated(point, b, a, backwards ? -angle : angle);
    case kMirror:
      return point - 2 * DotProduct(point - b, a) * a;
    case kFrame:
      return backwards ? b + Reframed(point - a, to, from) : a + Reframed(point - b, from, to);
  }
  return point;
}

Triple Move::OfDirection(const Triple& direction, bool backwards) const {
  switch (kind) {
    case kScale: {
      // A factor below 0 mirrors along its axis; its size stretches lengths, not directions.
      const auto by = [](double value, double factor) { return factor < 0 ? -value : value; };
      return {by(direction.x, a.x), by(direction.y, a.y), by(direction.z, a.z)};
    }
    case kTurn:
      return Rotated(direction, {}, a, backwards ? -angle : angle);
    case kMirror:
      return direction - 2 * DotProduct(direction, a) * a;
    case kFrame:
      return backwards ? Reframed(direction, to, from) : Reframed(direction, from, to);
    default:
      return direction;
  }
}

namespace {

/// A row of the transformation of an include that gives the positions which the conversion
/// computes from its nodes no frame to follow (a mirror of no normal, a placement by points on a
/// line): the transformation's name, the include's and the row's option.
constexpr Message kNodesPlacedAsWritten{290, MessageLevel::kWarning, true};

/// The rows of the include's transformation that move points, in their order, as the conversion
/// writes them for the solver. A mirror of no normal, or a placement whose three start or target
/// points stand on a line, gives no frame to follow: it is left out, and told.
std::vector<Move> ReadMoves(Conversion& conversion, const Source& card, const Source& include) {
  std::vector<Move> moves;
  std::map<uint32_t, Triple> points;
  // A row that names a POINT which no row above it defines is not converted, and moves nothing.
  const auto has_points = [&](int places, const auto& a) {
    for (int place = 1; place <= places; ++place) {
      if (!points.contains(TruncateToUnsigned(a(place)))) return false;
    }
    return true;
  };
  const auto point_at = [&](double id) { return points.at(TruncateToUnsigned(id)); };
  for (size_t row = 0; row < card.Count("transformations_count"); ++row) {
    const auto a = [&card, row](int place) { return card.Real(At(Printf("A%d", place), row)); };
    const auto vector = [&a](int place) { return Triple{a(place), a(place + 1), a(place + 2)}; };
    const std::string option = ToUpper(Trim(card.Text(At("OPTION", row))));
    // A row that names a node the deck lacks is not converted, and moves nothing.
    const int node_count = option == "TRANSL2ND"   ? 2
                           : option == "ROTATE3NA" ? 3
                           : option == "POS6N"     ? 6
                                                   : 0;
    bool lacks_node = false;
    for (int place = 1; place <= node_count; ++place)
      lacks_node |= !GivenNodePosition(conversion, TruncateToUnsigned(a(place)));
    if (lacks_node) continue;
    bool is_followed = true;
    if (option == "POINT") {
      points[TruncateToUnsigned(a(1))] = vector(2);
    } else if (option == "TRANSL") {
      moves.push_back({Move::kShift, vector(1), {}});
    } else if (option == "SCALE") {
      moves.push_back({Move::kScale, vector(1), {}});
    } else if (option == "ROTATE") {
      // As the conversion writes it: about two points where the row gives only three arguments.
      if (!points.empty() && VectorLength(vector(4)) == 0 && a(7) == 0) {
        if (!has_points(2, a)) continue;
        const Triple from = point_at(a(1));
        moves.push_back({Move::kTurn, point_at(a(2)) - from, from, a(3)});
      } else {
        moves.push_back({Move::kTurn, vector(1), vector(4), a(7)});
      }
    } else if (option == "TRANSL2ND") {
      moves.push_back({Move::kShift, TranslationBetweenNodes(conversion, card, row, include), {}});
    } else if (option == "ROTATE3NA") {
      // As the conversion writes it: about the axis along A1 to A2 through A3, its centre.
      const std::vector<Triple> nodes = PlacedNodesOfRow(conversion, card, row, include, 3);
      moves.push_back({Move::kTurn, nodes[1] - nodes[0], nodes[2], a(4)});
    } else if (option == "MIRROR") {
      // In the plane through the point of A1 to A3 normal to the line from it to A4 to A6, as
      // the solver reads the row's two points.
      const Triple normal = vector(4) - vector(1);
      is_followed = VectorLength(normal) > 0;
      if (is_followed) moves.push_back({Move::kMirror, normal / VectorLength(normal), vector(1)});
    } else if (option == "POS6P" || option == "POS6N") {
      // The rigid motion that takes the first three points onto the last three: of POINT rows,
      // or where LS-DYNA has the six nodes, as the conversion writes both.
      std::vector<Triple> at;
      if (option == "POS6N") {
        at = PlacedNodesOfRow(conversion, card, row, include, 6);
      } else {
        if (!has_points(6, a)) continue;
        for (int place = 1; place <= 6; ++place) at.push_back(point_at(a(place)));
      }
      const auto from = FrameOfPoints(at[0], at[1], at[2]);
      const auto to = FrameOfPoints(at[3], at[4], at[5]);
      is_followed = from && to;
      if (is_followed) moves.push_back({Move::kFrame, at[3], at[0], 0, *from, *to});
    }
    if (!is_followed && conversion.IsFirstTelling(kNodesPlacedAsWritten, card,
                                                  Printf("%u %zu", include.id(), row))) {
      conversion.ReportOnAt(conversion.FieldLine(card, "OPTION", static_cast<int>(row)), card,
                            kNodesPlacedAsWritten, EntityName(card), EntityName(include), option);
    }
  }
  return moves;
}

/// What the conversion keeps of the deck's transformations, made at the first call.
NodePlacements& PlacementsOf(Conversion& conversion) {
  if (!conversion.node_placements) {
    conversion.node_placements = std::make_unique<NodePlacements>();
    const Conversion::IncludesUnfollowed unfollowed(conversion);
    for (const Source& card : conversion.Sources("*NODE_TRANSFORM")) {
      // As the node-transform pass takes them: one of no set, or of a transformation that the
      // deck lacks, moves nothing.
      const uint32_t set = card.Id("NSID");
      const Source transformation = conversion.FindSource("*DEFINE_TRANSFORM", card.Id("TRSID"));
      if (set == 0 || !transformation) continue;
      NodePlacements::NodeTransform& placed =
          conversion.node_placements->node_transforms.emplace_back();
      placed.card = card;
      placed.transformation = transformation;
      placed.set = set;
    }
  }
  return *conversion.node_placements;
}

/// `ReadMoves`, read once for each transformation and what applies it. While the nodes of one of
/// its rows are placed, it moves nothing: they stand where they are before it moves them.
const std::vector<Move>& MovesOf(Conversion& conversion, const Source& card,
                                 const Source& include) {
  static const std::vector<Move> kNone;
  NodePlacements& placements = PlacementsOf(conversion);
  const auto key = std::pair(card.GetHandle().object, include.GetHandle().object);
  if (const auto found = placements.moves.find(key); found != placements.moves.end())
    return found->second;
  if (placements.placing.contains(key)) return kNone;
  std::vector<Move> moves = ReadMoves(conversion, card, include);
  return placements.moves.emplace(key, std::move(moves)).first->second;
}

/// A node set of the deck lists nodes whose places a node transform moves before the set pass has
/// made the set's group, when the systems, elements and welds take positions.
constexpr Message kNodeSetListedLater{291, MessageLevel::kWarning, true};

/// The nodes of the deck's parts' elements, ascending.
IdList DeckPartNodeIds(Conversion& conversion, const IdList& parts) {
  IdList nodes;
  for (const uint32_t id : parts) {
    const Source part = conversion.FindSource("*PART", id);
    if (!part) continue;
    for (const sdi::ElementRead& element : sdi::SelectionElementRead(part)) {
      for (const uint32_t node : element.GetNodeIds()) {
        if (node != 0) nodes.push_back(node);
      }
    }
  }
  EraseDuplicateIds(nodes);
  return nodes;
}

/// The nodes of the deck's node set as LS-DYNA gathers them, ascending, read from its cards before
/// the set pass has made its group: of a list, of ranges, of the sets that it adds or intersects,
/// of the options of a general set that give nodes, parts and node sets, as they add and take
/// away, and of every node for ALL. What it cannot list so (a box, elements) goes into
/// `unlisted`, the first of it.
IdList DeckNodeSetIds(Conversion& conversion, uint32_t id, std::string& unlisted, int depth = 0);

/// The same, of one card of the set: the whole set, or one piece of a collected set, which adds,
/// takes away and intersects within itself.
IdList DeckNodeSetPieceIds(Conversion& conversion, const Source& set, std::string& unlisted,
                           int depth) {
  IdList nodes;
  const auto existing = [&](const IdList& ids) {
    const sdi::ModelViewRead& deck = conversion.source_view();
    IdList kept;
    for (const uint32_t node : ids) {
      if (deck.Find(deck.types().node, node) || conversion.HasGivenNode(node)) kept.push_back(node);
    }
    return kept;
  };
  if (set.Has("GENERATE")) {
    // The deck's nodes that the ranges reach, however wide they are.
    struct Range {
      int64_t first, last, step;
    };
    std::vector<Range> ranges;
    const bool stepped = set.Has("INCREMENT");
    for (size_t range = 0; range < set.Count("genemax"); ++range) {
      ranges.push_back({set.Int(At("BBEG", range)), set.Int(At("BEND", range)),
                        stepped ? std::max(set.Int(At("INCR", range)), 1) : 1});
    }
    const sdi::ModelViewRead& deck = conversion.source_view();
    for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&deck, "*NODE")) {
      const int64_t id = node.GetId();
      if (std::ranges::any_of(ranges, [id](const Range& range) {
            return id >= range.first && id <= range.last && (id - range.first) % range.step == 0;
          }))
        nodes.push_back(static_cast<uint32_t>(id));
    }
  } else if (set.Has("ADD") || set.Has("INTERSECT")) {
    bool first = true;
    for (const uint32_t member : set.Ids(Maybe("ids"))) {
      IdList of_member = DeckNodeSetIds(conversion, member, unlisted, depth + 1);
      EraseDuplicateIds(of_member);
      if (set.Has("ADD") || first) {
        nodes.insert(nodes.end(), of_member.begin(), of_member.end());
      } else {
        IdList common;
        EraseDuplicateIds(nodes);
        std::ranges::set_intersection(nodes, of_member, std::back_inserter(common));
        nodes = std::move(common);
      }
      first = false;
    }
  } else if (set.Has("GENERAL")) {
    for (size_t clause = 0; clause < set.Count("clausesmax"); ++clause) {
      std::string word = ToUpper(Trim(set.Text(At("KEY", clause))));
      IdList values;
      for (int place = 1; place <= 7; ++place) {
        if (const int value = set.Int(At(Printf("E%d", place), clause)); value > 0)
          values.push_back(static_cast<uint32_t>(value));
      }
      const bool deleted = word == "DNODE" || word == "DPART" || word == "DSET";
      if (deleted) word.erase(0, 1);
      IdList selected;
      if (word == "ALL") {
        const sdi::ModelViewRead& deck = conversion.source_view();
        for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&deck, "*NODE"))
          selected.push_back(node.GetId());
      } else if (word == "NODE") {
        selected = existing(values);
      } else if (word == "PART") {
        selected = DeckPartNodeIds(conversion, values);
      } else if (word == "SET") {
        for (const uint32_t member : values) {
          const IdList of_member = DeckNodeSetIds(conversion, member, unlisted, depth + 1);
          selected.insert(selected.end(), of_member.begin(), of_member.end());
        }
      } else {
        if (unlisted.empty()) unlisted = "its " + word + " option";
        continue;
      }
      EraseDuplicateIds(selected);
      EraseDuplicateIds(nodes);
      if (deleted) {
        RemoveSortedIds(nodes, selected);
      } else {
        nodes.insert(nodes.end(), selected.begin(), selected.end());
      }
    }
  } else {
    nodes = set.Ids(Maybe("ids"));
  }
  EraseDuplicateIds(nodes);
  return nodes;
}

IdList DeckNodeSetIds(Conversion& conversion, uint32_t id, std::string& unlisted, int depth) {
  // A set that adds itself, however deep, adds nothing more.
  if (depth > 16) return {};
  IdList nodes;
  for (const Source& piece : GetSetPieces(conversion, "*SET_NODE", id)) {
    const IdList of_piece = DeckNodeSetPieceIds(conversion, piece, unlisted, depth);
    nodes.insert(nodes.end(), of_piece.begin(), of_piece.end());
  }
  EraseDuplicateIds(nodes);
  return nodes;
}

/// The *NODE_TRANSFORM cards whose set holds the node, in deck order.
std::vector<const NodePlacements::NodeTransform*> NodeTransformsOf(Conversion& conversion,
                                                                   uint32_t node) {
  std::vector<const NodePlacements::NodeTransform*> moving, unlisted;
  for (NodePlacements::NodeTransform& transform : PlacementsOf(conversion).node_transforms) {
    const uint32_t set = transform.set;
    if (!transform.of_group) {
      if (const Target group = FindConvertedSet(conversion, "*SET_NODE", set)) {
        transform.nodes = GetSetNodeIds(conversion, group);
        transform.of_group = true;
      } else if (!transform.nodes) {
        transform.nodes = DeckNodeSetIds(conversion, set, transform.unlisted);
      }
      // Once for the card, where a position is first taken before the set pass.
      if (!transform.of_group && !transform.unlisted.empty() &&
          conversion.IsFirstTelling(kNodeSetListedLater, transform.card, ""))
        unlisted.push_back(&transform);
    }
    if (std::ranges::binary_search(*transform.nodes, node)) moving.push_back(&transform);
  }
  // The cards are walked in the deck's order, all of them at each position: those first told
  // together, at the first, with the others by their lines and sets.
  if (!unlisted.empty()) {
    const NodePlacements::NodeTransform& first = *unlisted.front();
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const NodePlacements::NodeTransform* each : unlisted) {
      std::string detail = Printf("set %u", each->set);
      if (each->unlisted != first.unlisted) detail += ", " + each->unlisted;
      conversion.AddToRoll(roll, each->card, each == &first ? std::string() : detail);
    }
    conversion.ReportCountedOn(roll, first.card, kNodeSetListedLater, EntityName(first.card),
                               EntityName(conversion.FindSource("*SET_NODE", first.set)),
                               first.unlisted);
  }
  return moving;
}

/// The include and those around it, innermost first; empty for the main deck.
std::vector<Source> IncludesAround(const sdi::ModelViewRead& deck, uint32_t include) {
  std::vector<Source> around;
  for (uint32_t each = include; each != 0;) {
    const Source file(sdi::EntityRead(&deck, deck.Find(deck.types().include, each)));
    if (!file.IsValid()) break;
    around.push_back(file);
    // An include is numbered after the one that reads it, so the walk falls to the main deck; a
    // chain that did not would never end.
    const uint32_t outer = file.GetIncludeId();
    if (outer >= each) break;
    each = outer;
  }
  return around;
}

/// The point moved as the sub-model of the include moves its nodes, or back: its FCTLEN puts
/// them in the units of the file around it, in which its transformation then moves them.
Triple MovedBy(Conversion& conversion, const Source& include, Triple point, bool backwards,
               bool is_direction = false) {
  if (include.keyword() != "*INCLUDE_TRANSFORM") return point;
  const double length = is_direction ? 1 : include.RealOr("FCTLEN", 1);
  static const std::vector<Move> kNone;
  const Source card = include.Id("TRANID") != 0
                          ? conversion.FindSource("*DEFINE_TRANSFORM", include.Id("TRANID"))
                          : Source();
  const std::vector<Move>& moves = card ? MovesOf(conversion, card, include) : kNone;
  if (!backwards) {
    point = length * point;
    for (const Move& move : moves)
      point = is_direction ? move.OfDirection(point, false) : move.Of(point, false);
    return point;
  }
  for (auto move = moves.rbegin(); move != moves.rend(); ++move)
    point = is_direction ? move->OfDirection(point, true) : move->Of(point, true);
  return point / length;
}

/// The point or direction moved from the frame of the file `from` to that of `within`.
Triple Placed(Conversion& conversion, Triple point, uint32_t from, uint32_t within,
              bool is_direction) {
  if (from == within) return point;
  const sdi::ModelViewRead& deck = conversion.source_view();
  const std::vector<Source> out_of = IncludesAround(deck, from);
  const std::vector<Source> to = IncludesAround(deck, within);
  const auto is_common = [&to](const Source& include) {
    return std::ranges::any_of(to, [&](const Source& other) { return other.id() == include.id(); });
  };
  // Out to the file that holds both, then in to `within`.
  size_t out = 0;
  for (; out < out_of.size() && !is_common(out_of[out]); ++out)
    point = MovedBy(conversion, out_of[out], point, false, is_direction);
  const uint32_t common = out < out_of.size() ? out_of[out].id() : 0;
  size_t in = 0;
  while (in < to.size() && to[in].id() != common) ++in;
  while (in-- > 0) point = MovedBy(conversion, to[in], point, true, is_direction);
  return point;
}

}  // namespace

Triple PlacedPoint(Conversion& conversion, const Triple& point, uint32_t from, uint32_t within) {
  return Placed(conversion, point, from, within, false);
}

Triple PlacedDirection(Conversion& conversion, const Triple& direction, uint32_t from,
                       uint32_t within) {
  return Placed(conversion, direction, from, within, true);
}

Frame PlacedFrame(Conversion& conversion, const Frame& frame, uint32_t from, uint32_t within) {
  if (from == within) return frame;
  return {PlacedPoint(conversion, frame.origin, from, within),
          PlacedDirection(conversion, frame.x, from, within),
          PlacedDirection(conversion, frame.y, from, within),
          PlacedDirection(conversion, frame.z, from, within)};
}

bool MirrorsFile(Conversion& conversion, uint32_t include) {
  if (include == 0) return false;
  const Triple x = PlacedDirection(conversion, {1, 0, 0}, include, 0),
               y = PlacedDirection(conversion, {0, 1, 0}, include, 0),
               z = PlacedDirection(conversion, {0, 0, 1}, include, 0);
  return DotProduct(CrossProduct(x, y), z) < 0;
}

Frame HeldByFile(Conversion& conversion, Frame frame, uint32_t include, CompletedAxis completed) {
  if (!MirrorsFile(conversion, include)) return frame;
  Triple& axis = completed == CompletedAxis::kX   ? frame.x
                 : completed == CompletedAxis::kY ? frame.y
                                                  : frame.z;
  axis = -1.0 * axis;
  return frame;
}

bool MayMoveNodes(Conversion& conversion) {
  if (!PlacementsOf(conversion).node_transforms.empty()) return true;
  const Conversion::IncludesUnfollowed unfollowed(conversion);
  for (const Source& include : conversion.Sources("*INCLUDE")) {
    if (include.keyword() == "*INCLUDE_TRANSFORM") return true;
  }
  return false;
}

namespace {

/// The node `id` at `position` in the file `frame`, moved by its node transforms that come before
/// `before` alone where it is one, and by none where it is an include: LS-DYNA moves the nodes of
/// an include as it reads it, and those of the node transforms at the end of the input, in the
/// deck's order. `frame` ends as the file whose frame the result is in.
Triple MovedByNodeTransforms(Conversion& conversion, uint32_t id, Triple position, uint32_t& frame,
                             const Source& before) {
  const bool is_include = before && before.keyword().starts_with("*INCLUDE");
  // Each *NODE_TRANSFORM of the node moves it in the frame of the file that holds the card.
  for (const NodePlacements::NodeTransform* transform :
       is_include ? std::vector<const NodePlacements::NodeTransform*>()
                  : NodeTransformsOf(conversion, id)) {
    if (before && transform->card.GetHandle().object == before.GetHandle().object) break;
    const uint32_t at = transform->card.GetIncludeId();
    position = PlacedPoint(conversion, position, frame, at);
    for (const Move& move : MovesOf(conversion, transform->transformation, transform->card))
      position = move.Of(position, false);
    frame = at;
  }
  return position;
}

/// `PlacedPosition`, moved by the node transforms of the node that come before `before`, as
/// `MovedByNodeTransforms` takes them.
Triple PlacedBefore(Conversion& conversion, const Source& node, uint32_t within,
                    const Source& before) {
  uint32_t frame = node.GetIncludeId();
  const Triple position =
      MovedByNodeTransforms(conversion, node.id(), node.position(), frame, before);
  return PlacedPoint(conversion, position, frame, within);
}

/// A node of the block deck, where its file puts it, moved by the node transforms of the deck
/// whose sets list it that come before `before`, as the solver moves it; none where the model
/// lacks it. Such a node stands in no file of the deck: it is given in the main deck's frame.
std::optional<Triple> PlacedGivenNode(Conversion& conversion, uint32_t id, const Source& before) {
  const std::optional<Triple> given = GivenNodePosition(conversion, id);
  if (!given) return std::nullopt;
  uint32_t frame = 0;
  const Triple position = MovedByNodeTransforms(conversion, id, *given, frame, before);
  return PlacedPoint(conversion, position, frame, 0);
}

}  // namespace

Triple PlacedPosition(Conversion& conversion, const Source& node, uint32_t within) {
  return PlacedBefore(conversion, node, within, Source());
}

std::optional<Triple> PlacedNodePosition(Conversion& conversion, uint32_t id, uint32_t within) {
  if (id == 0) return std::nullopt;
  const sdi::ModelViewRead& deck = conversion.source_view();
  if (const sdi::NodeRead node{&deck, deck.Find(deck.types().node, id)})
    return PlacedPosition(conversion, Source(node), within);
  return PlacedGivenNode(conversion, id, Source());
}

Source MovingIncludeAround(Conversion& conversion, uint32_t include) {
  for (const Source& around : IncludesAround(conversion.source_view(), include)) {
    if (around.keyword() == "*INCLUDE_TRANSFORM" && around.Id("TRANID") != 0) return around;
  }
  return {};
}

std::vector<Triple> PlacedNodesOfRow(Conversion& conversion, const Source& transformation,
                                     size_t row, const Source& user, int count) {
  NodePlacements& placements = PlacementsOf(conversion);
  const auto key = std::pair(transformation.GetHandle().object, user.GetHandle().object);
  // No row's placement comes back to this one: while it is marked, MovesOf gives its moves as
  // none, so the row's moves are never read within it again.
  placements.placing.insert(key);
  const sdi::ModelViewRead& deck = conversion.source_view();
  std::vector<Triple> nodes;
  for (int place = 1; place <= count; ++place) {
    const uint32_t id = TruncateToUnsigned(transformation.Real(At(Printf("A%d", place), row)));
    if (const sdi::NodeRead read{&deck, deck.Find(deck.types().node, id)}) {
      nodes.push_back(PlacedBefore(conversion, Source(read), user.GetIncludeId(), user));
    } else {
      nodes.push_back(PlacedGivenNode(conversion, id, user).value_or(Triple()));
    }
  }
  placements.placing.erase(key);
  return nodes;
}

Triple TranslationBetweenNodes(Conversion& conversion, const Source& transformation, size_t row,
                               const Source& user) {
  const std::vector<Triple> nodes = PlacedNodesOfRow(conversion, transformation, row, user, 2);
  return transformation.Real(At("A3", row)) * NormalizeVector(nodes[1] - nodes[0]);
}

Triple GetSetCentroid(Conversion& conversion, const Target& set, uint32_t within) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  Triple sum;
  double count = 0;
  for (const uint32_t id : GetSetNodeIds(conversion, set)) {
    if (const sdi::NodeRead node{&deck, deck.Find(deck.types().node, id)}) {
      sum = sum + PlacedPosition(conversion, Source(node), within);
    } else if (const std::optional<Triple> given = PlacedGivenNode(conversion, id, Source())) {
      // A node of the block deck.
      sum = sum + *given;
    } else {
      continue;
    }
    ++count;
  }
  return count > 0 ? sum / count : sum;
}

Triple GetPartCentroid(Conversion& conversion, const Source& part, uint32_t within) {
  IdList nodes;
  std::unordered_set<uint32_t> seen;
  for (const sdi::ElementRead& element : sdi::SelectionElementRead(part)) {
    for (const uint32_t id : element.GetNodeIds()) {
      if (seen.insert(id).second) nodes.push_back(id);
    }
  }
  const sdi::ModelViewRead* view = part.GetModelView();
  Triple sum;
  double count = 0;
  for (const uint32_t id : nodes) {
    if (const sdi::NodeRead node{view, view->Find(view->types().node, id)}) {
      sum = sum + PlacedPosition(conversion, Source(node), within);
      ++count;
    }
  }
  return count > 0 ? sum / count : sum;
}

std::optional<int> GetPartElementDimension(const Source& part) {
  static const KeywordRule<int> kDimensions[] = {
      {{"*ELEMENT_MASS", "*ELEMENT_SPH"}, 0},
      {{"*ELEMENT_DISCRETE", "*ELEMENT_BEAM", "*ELEMENT_SEATBELT", "*ELEMENT_PLOTEL"}, 1},
      {{"*ELEMENT_SHELL"}, 2},
      {{"*ELEMENT_SOLID", "*ELEMENT_TSHELL"}, 3},
  };
  sdi::SelectionElementRead elements(part);
  const int* dimension = elements.Next() ? FirstMatch(Source(*elements), kDimensions) : nullptr;
  return dimension ? std::optional(*dimension) : std::nullopt;
}

Source ClusterFailureMaterial(Conversion& conversion, const IdList& solids) {
  Source fallback;
  bool has_first = false;
  for (const uint32_t id : solids) {
    const Source solid = id != 0 ? conversion.FindSource("*ELEMENT_SOLID", id) : Source();
    if (!solid) continue;
    const Source part = conversion.FindSource(
        "*PART", sdi::ElementRead(solid.GetModelView(), solid.GetHandle()).GetPartId());
    const Source material = part ? part.Ref("MID") : Source();
    if (!std::exchange(has_first, true)) fallback = material;
    const KdDescriptor_t* descriptor = material ? material.GetDescriptor() : nullptr;
    if (descriptor && descriptor->getIKeyword("LSD_MAT100_NRR") > 0) return material;
  }
  return fallback;
}

namespace {

/// A sandwich, a fabric or a stack of plies, by either name of its type: the conversion makes a
/// fabric's layers as a /PROP/TYPE16.
bool IsLayered(std::string_view keyword) {
  const std::string_view type = BlockPropertyKindOf(keyword).type;
  return Contains(keyword, "TYPE51") || type == "/PROP/TYPE11" || type == "/PROP/TYPE16";
}

}  // namespace

double GetThicknessStart(std::string_view keyword, uint32_t reference) {
  if (!IsLayered(keyword)) return -0.5;
  return reference == 0 ? -0.5 : reference == 3 ? -1.0 : 0.0;
}

std::vector<double> GetThicknessPositions(std::string_view keyword, int count, uint32_t reference,
                                          std::span<const double> plies) {
  const bool is_layered = IsLayered(keyword);
  if (count < 1 || count > (is_layered ? std::ssize(plies) : std::ssize(kEvenPositions))) return {};
  if (!is_layered) return {kEvenPositions[count - 1], kEvenPositions[count - 1] + count};

  plies = plies.first(count);
  const double total = std::accumulate(plies.begin(), plies.end(), 0.0);
  double position = GetThicknessStart(keyword, reference), previous = 0;
  std::vector<double> positions;
  for (const double ply : plies) {
    position += (std::exchange(previous, ply / total) + ply / total) / 2;
    positions.push_back(position);
  }
  return positions;
}

}  // namespace quarion::sdiD2Q
