#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/core/source.hpp"
#include "sdi/access_observer.hpp"

// A pass may tell a field of an instance as not converted that a later pass takes all the same,
// for some of the parts that use the instance or for all of them: a fabric's damping goes to the
// property of a shell, not to the fabric's law. These note what the later pass took, part by
// part, so that the message is taken back where every part took the field, and names the parts
// that lose it where some did not.

namespace quarion::sdiD2Q {

class TakenFields {
 public:
  /// What one build took of an instance, by the deck's field names: taken (`TakeForPart`), and
  /// not told as not converted.
  struct Fields {
    std::set<std::string, std::less<>> taken;
    std::set<std::string, std::less<>> told;
  };
  /// By instance record: what one build took of each of the instances it watched.
  using Taken = std::vector<std::pair<Source, std::shared_ptr<const Fields>>>;

  /// Notes what is taken of the given instances while it lives, and what of them is told as not
  /// converted; the view's observer still sees every read. The instances are of one view.
  class Watch : public sdi::ReadObserver {
   public:
    explicit Watch(std::vector<Source> instances);
    ~Watch() override;
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void OnRead(sdi::HandleRead entity, std::string_view name) override;
    void OnWithoutEffect(sdi::HandleRead entity, std::string_view name) override;
    void OnToldNotConverted(sdi::HandleRead entity, std::string_view name) override;
    /// What `TakeForPart` is told while this is the innermost watch.
    void OnTaken(sdi::HandleRead entity, std::string_view name);
    /// Ends the notes here: what was taken of each instance. Before any observer installed after
    /// this one stops, and before this one's own end.
    Taken Finish();

   private:
    struct Names {
      std::vector<std::string> taken;
      std::vector<std::string> told;
    };
    Names* NamesOf(sdi::HandleRead entity);
    void Stop();

    std::vector<Source> instances_;
    std::vector<Names> names_;
    sdi::ReadObserver* next_ = nullptr;
    /// The watch that was innermost before this one.
    Watch* outer_ = nullptr;
    bool is_watching_ = false;
  };

  /// A later pass took `taken` for `part`: the part uses each of its instances.
  void Serve(const Source& part, const Taken& taken);

  /// A part that uses the instance, and whether the part took the field.
  struct Use {
    Source part;
    bool takes = false;
  };
  /// The parts that a later pass served with the instance, each once, in the order served, and
  /// whether each took the field of that deck name; none where no later pass noted the instance.
  std::vector<Use> UsesOf(const Source& instance, std::string_view deck_field) const;

 private:
  struct Served {
    Source part;
    std::shared_ptr<const Fields> fields;
  };
  boost::unordered_flat_map<const void*, std::vector<Served>> served_;
};

/// For a pass after the material pass: these fields of the entity reach the model through what
/// the pass makes for the part at hand (a property), though the entity's own pass may have told
/// them as not converted. The pass reads them itself; outside a watch this does nothing.
void TakeForPart(const Source& entity, std::initializer_list<std::string_view> fields);

}  // namespace quarion::sdiD2Q
