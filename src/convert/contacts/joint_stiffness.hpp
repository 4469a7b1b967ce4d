#pragma once

#include <array>
#include <string>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/core/dropped_fields.hpp"
#include "convert/core/geometry.hpp"

namespace quarion::sdiD2Q {

/// The names of what holds one rotation or translation: the stops, the stiffness and the
/// friction, and the curves of the load against the motion, against its rate and of friction.
struct RotationNames {
  const char *negative_stop, *positive_stop, *stiffness, *friction, *curve, *damping,
      *friction_curve;
};

/// Joint stiffnesses give each joint that they reach a spring of its own, whose joint property
/// carries both the joint's kind and the stiffness. The joints so converted are remembered by
/// entity, since joints without an id all have id 0.
class JointStiffness {
 public:
  explicit JointStiffness(Conversion& conversion);

  /// Every generalized, then every translational joint stiffness: on its joint, or on every joint
  /// between its two bodies.
  void Convert();
  bool IsConverted(const Source& joint) const {
    return converted_joints_.contains(joint.GetHandle().object);
  }

  /// One of the stiffness keywords, and what differs in its mapping.
  struct Form {
    std::string_view keyword;
    /// Of its three angles or directions.
    const RotationNames* fields;
    /// Of the stops.
    double factor;
    bool is_translational;
  };

 private:
  struct Pair {
    const Form& form;
    const Source& stiffness;
    const Source& joint;
    const Target& property;
    bool by_joint_id;
    /// What the block took: of each angle or direction, its data and its curve; the second
    /// body's system.
    mutable std::array<bool, 3> angles{}, curves{};
    mutable bool second_system = false;
    /// Why the angle about the joint's axis was not taken, where it was not: what it gives of it
    /// is told with this cause, as it changes the model.
    mutable std::string axis_lost_because{};
  };

  /// What the block of one joint took of a stiffness, as `Pair` has it.
  struct Outcome {
    std::array<bool, 3> angles, curves;
    bool second_system;
    std::string axis_lost_because;
  };
  /// A joint that a stiffness may apply to, with its first four nodes.
  struct Joint {
    Source source;
    std::array<uint32_t, 4> nodes;
  };

  /// The nodes that rigid bodies take beside their parts', by the part.
  void CollectExtraNodes();
  /// The nodes of a part and its extra nodes, ascending; the same for every stiffness, since the
  /// springs made on the way have parts of their own.
  const IdList& BodyNodes(uint32_t part_id);
  /// The joints with a node in both bodies, in the order of the deck.
  std::vector<const Joint*> JointsBetween(const IdList& body_a, const IdList& body_b);
  void ConvertStiffnesses(const Form& form);
  /// Converts the stiffness for each of the joints between its parts PIDA and PIDB that makes a
  /// spring, and tells those that make none.
  void ConvertBetween(const Form& form, const Source& stiffness,
                      const std::vector<const Joint*>& between);
  /// Makes the joint's spring with the stiffness; what it took, or nothing where it made none.
  std::optional<Outcome> ConvertPair(const Form& form, const Source& stiffness,
                                     const Source& joint, bool by_joint_id);
  void ReferToSystem(const Pair& pair, const char* attribute, const char* system) const;
  /// One angle or direction of the stiffness, onto one axis of the property.
  void WriteAngle(const Pair& pair, size_t angle, const RotationNames& to, bool friction_as_curve,
                  bool with_curve = true);
  static void ReferToCurve(const Target& property, const char* attribute, uint32_t id);
  /// The angle about the joint's axis, which must lie along an axis of the first body's system.
  void WriteAxial(const Pair& pair);
  /// Tells what the stiffness gives and the blocks of its joints did not take, each field once.
  void ReportDropped(const Form& form, const Source& stiffness,
                     const std::vector<Outcome>& outcomes);

  Conversion& conversion_;
  std::map<uint32_t, IdList> extra_nodes_;
  std::unordered_map<uint32_t, IdList> body_nodes_;
  /// Filled on the first stiffness that names no joint, with the joints that touch each node.
  std::vector<Joint> joints_;
  std::unordered_map<uint32_t, std::vector<size_t>> joints_at_node_;
  std::unordered_set<const void*> converted_joints_;
  DroppedFields dropped_{conversion_};
};

}  // namespace quarion::sdiD2Q
