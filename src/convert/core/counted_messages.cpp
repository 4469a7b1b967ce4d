#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {
namespace {

/// "a", "a and b", "a, b and c"; by `between` alone where it is given: "a; b; c".
std::string Joined(const std::vector<std::string>& texts, std::string_view between = {}) {
  std::string joined;
  for (size_t at = 0; at < texts.size(); ++at) {
    if (at != 0)
      joined += !between.empty()         ? between
                : at + 1 == texts.size() ? std::string_view(" and ")
                                         : std::string_view(", ");
    joined += texts[at];
  }
  return joined;
}

/// What the instances of `entity`'s keyword are called in the roll of a counted message.
std::string_view KindOf(const Source& entity) {
  const std::string_view keyword = entity.base_keyword();
  if (keyword.starts_with("*MAT")) return "materials";
  if (keyword.starts_with("*SECTION")) return "sections";
  if (keyword.starts_with("*PART")) return "parts";
  if (keyword.starts_with("*SET")) return "sets";
  return "cards";
}

}  // namespace

void Conversion::TellCounted(Message message, const Source& entity, CountedInstance instance,
                             std::string_view kind) {
  if (instance.marks_used) MarkUsedOf(message, entity);
  const sdi::HandleRead handle = entity.GetHandle();
  // A message of an entity not converted counts it among the instances not converted, as its
  // own telling would, whether the roll names it or it leads the message, before the passes end
  // and they are counted.
  if (!message.is_partial) {
    const auto noted = counted_at_.lower_bound(
        std::tuple(message.number, static_cast<const void*>(handle.object),
                   static_cast<uint32_t>(handle.type), std::string(), std::string()));
    const bool was_noted = noted != counted_at_.end() &&
                           std::get<0>(noted->first) == message.number &&
                           std::get<1>(noted->first) == handle.object &&
                           std::get<2>(noted->first) == static_cast<uint32_t>(handle.type);
    if (!was_noted) log.MarkTold(handle);
  }
  auto [at, is_new] = counted_at_.try_emplace(
      std::tuple(message.number, static_cast<const void*>(handle.object),
                 static_cast<uint32_t>(handle.type), instance.field, instance.topic),
      counted_.size());
  std::vector<std::string> whom;
  if (!instance.whom.empty()) whom.push_back(instance.whom);
  if (is_new) {
    counted_.push_back(
        {message, entity, {}, std::string(kind.empty() ? KindOf(entity) : kind), pass_});
    counted_.back().causes.push_back({std::move(instance), std::move(whom)});
    return;
  }
  std::vector<CountedCause>& causes = counted_[at->second].causes;
  const auto same = std::ranges::find(causes, instance.cause,
                                      [](const CountedCause& each) { return each.instance.cause; });
  if (same == causes.end()) {
    causes.push_back({std::move(instance), std::move(whom)});
  } else if (!whom.empty() && std::ranges::find(same->whom, whom.front()) == same->whom.end()) {
    same->whom.push_back(std::move(whom.front()));
  }
}

namespace {

/// What a cause of an entity says beside its id: the cause where it is not `lead`, what it is
/// told for.
std::string CauseDetail(const Conversion::CountedInstance& instance,
                        const std::vector<std::string>& whom, std::string_view lead) {
  std::vector<std::string> detail;
  if (instance.cause != lead) detail.push_back(instance.cause);
  if (!whom.empty()) detail.push_back(instance.to + ' ' + Joined(whom));
  return Joined(detail, ", ");
}

}  // namespace

void Conversion::FinishCounted() {
  NotePasses();
  const auto groups = GroupsInDeckOrder(
      counted_,
      [](const Counted& a, const Counted& b) {
        return a.message.number == b.message.number &&
               a.entity.base_keyword() == b.entity.base_keyword() &&
               a.causes.front().instance.field == b.causes.front().instance.field &&
               a.causes.front().instance.topic == b.causes.front().instance.topic;
      },
      [](const Counted& counted) -> const Source& { return counted.entity; });
  const uint32_t current_pass = pass_;
  for (const std::vector<const Counted*>& group : groups) {
    const Counted& lead = *group.front();
    const CountedCause& first = lead.causes.front();
    InstanceRoll roll;
    roll.SetLead(" %d " + lead.kind + " are so:");
    // Those that the roll names by their lines also say what they are told for, and their cause
    // where it is not the first's; the others are named by their ids alone, which keeps the
    // message of many readable.
    for (size_t at = 0; at < group.size(); ++at) {
      const Counted& each = *group[at];
      std::vector<std::string> details;
      if (at != 0 && at < InstanceRoll::kPlaced) {
        // A cause that is the first's says nothing beside the others.
        for (const CountedCause& cause : each.causes) {
          std::string detail = CauseDetail(cause.instance, cause.whom, first.instance.cause);
          if (!detail.empty()) details.push_back(std::move(detail));
        }
      }
      AddToRoll(roll, each.entity, Joined(details, "; "), first.instance.field,
                each.causes.front().instance.row);
    }
    pass_ = lead.pass;
    const size_t before = MessageCount();
    // Its own message marks it told again.
    if (!lead.message.is_partial) log.UnmarkTold(lead.entity.GetHandle());
    first.instance.tell(Joined(first.whom));
    // The deck's first says its other causes itself, which no roll of one instance would.
    std::vector<std::string> others;
    for (size_t cause = 1; cause < lead.causes.size(); ++cause) {
      const CountedCause& other = lead.causes[cause];
      std::string text = other.instance.cause;
      if (!other.whom.empty()) text += ", " + other.instance.to + ' ' + Joined(other.whom);
      others.push_back(std::move(text));
    }
    if (!others.empty() && messages_ && messages_->size() > before) {
      zwReaderMessage& told = messages_->back();
      const std::string_view text = told.text;
      told.text = std::string(text) + (text.ends_with('.') ? "" : ".") +
                  " It is so too: " + Joined(others, "; ") + '.';
    }
    AppendRoll(before, roll);
    NotePasses();
  }
  pass_ = current_pass;
  counted_.clear();
  counted_at_.clear();
}

}  // namespace quarion::sdiD2Q
