#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// What the attributes of an interface are derived from, read once per contact.
struct ContactValues {
  /// "TYPE7", "TYPE11", "TYPE19" or "TYPE25".
  std::string_view type;
  /// The stiffness option.
  int soft = 0;
  /// The scales of the penalties, the thicknesses and their scales, and the scale of friction; a
  /// scale given as 0 is 1.
  double sfs = 1, sfm = 1, sst = 0, mst = 0, sfst = 1, sfmt = 1, fsf = 1;
};

/// The rule by which a contact's keyword converts; the first that fits decides.
enum class ContactRule {
  kNone,
  /// A sliding contact: TYPE25, or the type that the stiffness option names.
  kSliding,
  /// TYPE19 or TYPE25, by the stiffness option.
  kAirbag,
  /// TYPE2 with the search distance of its kind.
  kTied,
  /// A contact of nodes: TYPE25.
  kNodes,
  /// A tied contact of surfaces: TYPE2.
  kTiedSurfaces,
};
/// The rule of a contact keyword. Two-dimensional, thermal and NURBS contacts have none, and a
/// tied form takes no rule of sliding, although its name contains that of a sliding contact.
ContactRule MatchContactRule(std::string_view keyword);

/// An interface of one type, written under the names that the mapping gives for all types.
class Interface {
 public:
  Interface(Target entity, std::string_view type) : entity_(std::move(entity)), type_(type) {}

  const Interface& Set(std::string_view name, const sdiValue& value) const {
    entity_.Set(NameOf(name), value);
    return *this;
  }
  const Target& entity() const { return entity_; }
  std::string_view type() const { return type_; }

 private:
  Key NameOf(std::string_view name) const;

  Target entity_;
  std::string_view type_;
};

/// The contact family: interfaces, interior contacts, force transducers and their time history.
class ContactPass {
 public:
  explicit ContactPass(Conversion& conversion);

  void Run() {
    ConvertInterfaces();
    ConvertContactInterior();
    ConvertForceTransducers();
    CreateInterfaceTimeHistory();
  }

 private:
  void ConvertInterfaces();
  void SetInterfaceAttributes(const ContactValues& values, const Source& contact,
                              const Interface& interface);
  void SetStiffnessFormulation(const ContactValues& values, const Source& contact,
                               const Interface& interface);
  /// The penalty scale of an interface, which has one for both sides: the softer side's (the
  /// secondary's when equal). Where LS-DYNA `scales_each_side` by its own and the two differ, the
  /// other is told as a change of the model.
  double SofterScale(const Source& contact, const ContactValues& values, bool scales_each_side);
  /// False when the contact names no friction definition that the model has.
  bool ReferToFrictionDefinition(const Interface& interface, double dynamic_friction);

  /// The set made for a side of one part, of all parts or of all but a part set; invalid for a
  /// side that is a set already. A contact's missing secondary side is every part.
  Target SideSet(const Source& contact, std::string_view side_name, std::string_view field,
                 uint32_t id, int side_type, bool is_secondary);
  /// For a side of one part (3), of all parts (5) or of all parts but a part set (6); invalid for
  /// any other type, and for a part that the model lacks, which `card` tells by its `field`.
  Target KindSet(const Source& card, std::string_view field, int side_type, uint32_t id,
                 std::string_view title);
  /// To the converted set of a side that is a segment, shell, part or node set. False when the
  /// side is none of these, or names a set that the deck lacks, which `card` tells by its `field`.
  bool ReferToSide(const Source& card, std::string_view field, const Target& entity,
                   std::string_view attribute, uint32_t id, int side_type);
  /// The id that the LS-DYNA set of that kind took; nothing, and told by the card's `field`, when
  /// the deck lacks it.
  std::optional<uint32_t> SideSetId(const Source& card, std::string_view field, uint32_t id,
                                    std::string_view kind);
  /// Tells the parts of beams and springs that a side of the interface holds where the contact
  /// takes them and the interface, whose sides are surfaces, does not; of any other contact, those
  /// on a side of surfaces, which the interface leaves out. `secondary_side` is the mapping's name
  /// of the first side, which says whether it is one of surfaces.
  void TellPartsOfLines(const Source& contact, const Interface& interface,
                        std::string_view secondary_side, std::string_view main_field);
  /// Tells that the contact's field is not converted, once for each keyword and field.
  void TellNotConverted(const Source& contact, std::string_view field);
  /// Tells that `card` names in its `field` what the model lacks, at the card, by the deck's name
  /// of the field.
  void ReportMissing(const Source& card, std::string_view field, std::string_view what,
                     uint32_t id);
  /// One side of a contact as its card names it.
  struct Side {
    std::string_view field;
    uint32_t id;
    int type;
    /// A blank secondary side is every part.
    bool blank_is_every_part = false;
  };
  /// Of a side that names nothing of the model: what it names and why, as a message gives it after
  /// the side's field ("part set 99, which does not exist", "*SET_PART_LIST 78, at line 27 of a.k,
  /// which holds nothing"), the kind of what it names ("part", "part set"), and whether the model
  /// lacks the id outright, as the card's messages of what it lacks tell it.
  struct Lack {
    std::string named;
    std::string what;
    bool missing;
  };
  /// Nothing where the side names something of the model, or is blank.
  std::optional<Lack> LackOf(const Side& side);
  /// The sides of a contact that its interface takes.
  enum class SidesLeft { kNone, kSecondary, kBoth };
  /// Which sides the interface of `type` takes, where a side names nothing of the model (a part or
  /// set that the deck lacks, a set that holds nothing, a group of the block deck whose nodes the
  /// deck lacks): none where every side that the contact names does, or where the one left cannot
  /// act alone, each told by its field and cause; the secondary alone where the main side names
  /// nothing and the interface `meets_itself` on its first side, told as converted without it.
  SidesLeft TellSidesLacking(const Source& contact, std::string_view type, bool meets_itself,
                             const Side& secondary, const Side& main);
  /// The same for a force transducer, an output: where a side names what the deck lacks, as for
  /// any contact; where one holds nothing, the transducer on its first side makes no output
  /// (200343), and one whose main side holds nothing measures the first alone, told.
  SidesLeft TellTransducerSidesLacking(const Source& transducer, const Side& secondary,
                                       const Side& main);
  /// The kind of LS-DYNA set that a side of that type is; empty where it is none.
  static std::string_view SetKindOf(int side_type);

  void ConvertContactInterior();
  void ConvertForceTransducers();
  void CreateInterfaceTimeHistory();

  Conversion& conversion_;
  std::unordered_set<uint32_t> friction_ids_;
  std::optional<uint32_t> only_friction_;
};

}  // namespace quarion::sdiD2Q
