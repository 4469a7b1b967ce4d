#include <string>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {
namespace {

/// "a", "a and b", "a, b and c".
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (size_t at = 0; at < texts.size(); ++at) {
    if (at != 0) joined += at + 1 == texts.size() ? " and " : ", ";
    joined += texts[at];
  }
  return joined;
}

}  // namespace

void Conversion::TellCounted(Message message, const Source& entity, CountedInstance instance,
                             std::string_view kind) {
  MarkUsedOf(message, entity);
  for (Counted& counted : counted_) {
    if (counted.message.number != message.number ||
        !(counted.entity.GetHandle() == entity.GetHandle()) ||
        counted.instance.cause != instance.cause)
      continue;
    if (!instance.whom.empty() &&
        std::ranges::find(counted.whom, instance.whom) == counted.whom.end())
      counted.whom.push_back(std::move(instance.whom));
    return;
  }
  std::vector<std::string> whom;
  if (!instance.whom.empty()) whom.push_back(instance.whom);
  counted_.push_back(
      {message, entity, std::move(instance), std::move(whom), std::string(kind), pass_});
}

void Conversion::FinishCounted() {
  NotePasses();
  const auto groups = GroupsInDeckOrder(
      counted_,
      [](const Counted& a, const Counted& b) {
        return a.message.number == b.message.number &&
               a.entity.base_keyword() == b.entity.base_keyword() &&
               a.instance.field == b.instance.field;
      },
      [](const Counted& counted) -> const Source& { return counted.entity; });
  const uint32_t current_pass = pass_;
  for (const std::vector<const Counted*>& group : groups) {
    const Counted& lead = *group.front();
    InstanceRoll roll;
    roll.SetLead(" %d " + lead.kind + " are so:");
    // Those that the roll names by their lines also say what they are told for, and their cause
    // where it is not the first's; the others are named by their ids alone, which keeps the
    // message of many readable.
    for (size_t at = 0; at < group.size(); ++at) {
      const Counted& each = *group[at];
      std::vector<std::string> detail;
      const bool is_placed = at != 0 && at < InstanceRoll::kPlaced;
      if (is_placed && each.instance.cause != lead.instance.cause)
        detail.push_back(each.instance.cause);
      if (is_placed && !each.whom.empty())
        detail.push_back(each.instance.to + ' ' + Joined(each.whom));
      AddToRoll(roll, each.entity,
                detail.size() == 2 ? detail[0] + ", " + detail[1]
                : detail.empty()   ? std::string()
                                   : detail[0],
                each.instance.field);
    }
    pass_ = lead.pass;
    const size_t before = MessageCount();
    lead.instance.tell(Joined(lead.whom));
    AppendRoll(before, roll);
    NotePasses();
  }
  pass_ = current_pass;
  counted_.clear();
}

}  // namespace quarion::sdiD2Q
