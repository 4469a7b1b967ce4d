/*
 * Lets a caller walk the options of the session's model through C-style entry points that read and
 * fill plain pointers. A start call selects by keyword, a next or read call moves to an entity,
 * and Identify and WriteClass copy its data into the caller's arguments. They share the one
 * Session behind GetSession, so a new walk replaces the one before it. Reading by position needs a
 * list that was started first.
 */
#include "api/frame.hpp"
#include "api/session.hpp"
#include "reader/instance/pre_object.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

// The first alias that the text starts with replaces all of it: MATERIAL/LAW2 becomes /MAT, and
// the rest is dropped. Text that matches no alias, such as /PROP/SHELL, is passed on as it is.
std::string_view KeywordIn(const char* characters, const int* length) {
  constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
      {"MATERIAL", "/MAT"},          {"PROPERTY", "/PROP"}, {"PART", "/PART"},
      {"TRANSFORM", "/TRANSFORM"},   {"SUBSET", "/SUBSET"}, {"FAILURE", "/FAIL"},
      {"DECK", Session::kWholeDeck},
  };
  const std::string_view text = TextIn(characters, length);
  for (const auto& [alias, keyword] : kAliases) {
    if (text.starts_with(alias)) return keyword;
  }
  return text;
}

/// The additions to a material count as materials.
void WriteClass(int* keyword_class) {
  constexpr std::string_view kAdditions[] = {
      "/FAIL",     "/EOS/MAT",   "/ALE/MAT",    "/HEAT/MAT",
      "/LEAK/MAT", "/EULER/MAT", "/VISC/PRONY", "/THERM_STRESS/MAT",
  };
  const std::string& keyword = GetSession().entity().GetKeyword();
  const bool is_addition = std::ranges::any_of(
      kAdditions, [&](std::string_view prefix) { return keyword.starts_with(prefix); });
  // ClassOfKeyword gives 0 for a keyword of no class, and the caller's value then stays as it was.
  // A keyword such as /FAIL/JOHNSON is looked up as /MAT and gives 4.
  if (const int code = ClassOfKeyword(is_addition ? "/MAT" : keyword)) *keyword_class = code;
}

void Identify(int* id, int* unit_id, int* submodel, char* keyword, int* keyword_length, char* title,
              int* title_length, std::size_t longest_title = QUARION_MAX_TITLE_LENGTH) {
  const sdi::EntityRead& entity = GetSession().entity();
  // Without a current entity the caller's id and sub-model keep their values, while the unit,
  // keyword and title are still written.
  if (entity) {
    *id = static_cast<int>(entity.GetId());
    *submodel = GetSession().SubmodelIndex(entity.GetIncludeId());
  }
  *unit_id = UnitIdOf(entity);
  *keyword_length = TextOut(entity.GetKeyword(), keyword, QUARION_MAX_KEYWORD_LENGTH);
  std::string scratch;
  *title_length = TextOut(entity.ViewName(scratch), title, longest_title);
}

}  // namespace

void CPP_OPTION_START(const char* keyword, const int* length) {
  Guarded([&] { GetSession().StartOptions(KeywordIn(keyword, length)); });
}
QUARION_ALIASES(CPP_OPTION_START, cpp_option_start);

void CPP_OPTION_COUNT(const char* keyword, const int* length, int* count) {
  // Counting starts a new walk but does not advance it, so the next CPP_OPTION_NEXT reaches the
  // first option.
  CPP_OPTION_START(keyword, length);
  Guarded([&] { *count = static_cast<int>(GetSession().CountOptions()); });
}
QUARION_ALIASES(CPP_OPTION_COUNT, cpp_option_count);

void CPP_OPTION_START_LIST(const char* keyword, const int* length) {
  Guarded([&] { GetSession().StartList(KeywordIn(keyword, length)); });
}
QUARION_ALIASES(CPP_OPTION_START_LIST, cpp_option_start_list);

void CPP_OPTION_NEXT() {
  Guarded([] { GetSession().NextOption(); });
}
QUARION_ALIASES(CPP_OPTION_NEXT, cpp_option_next);

void CPP_CURRENT_OPTION(int* id, int* unit_id, int* submodel, char* keyword, int* keyword_length,
                        char* title, int* title_length) {
  Guarded([&] { Identify(id, unit_id, submodel, keyword, keyword_length, title, title_length); });
}
QUARION_ALIASES(CPP_CURRENT_OPTION, cpp_current_option);

void CPP_OPTION_READ(int* id, int* unit_id, int* submodel, char* keyword, int* keyword_length,
                     char* title, int* title_length, int* keyword_class, const int* position) {
  Guarded([&] {
    // Position 0 takes the next option of the walk; other values are places, counted from 1, in
    // the list of CPP_OPTION_START_LIST.
    if (*position == 0) {
      GetSession().NextOption();
    } else {
      GetSession().PositionInList(*position);
    }
    Identify(id, unit_id, submodel, keyword, keyword_length, title, title_length);
    WriteClass(keyword_class);
  });
}
QUARION_ALIASES(CPP_OPTION_READ, cpp_option_read);

void cpp_option_read_list_(const int* position, int* id, int* unit_id, int* submodel, char* keyword,
                           int* keyword_length, char* title, int* title_length,
                           int* keyword_class) {
  Guarded([&] {
    // Position 0 does not mean the walk here: like other positions outside the list, it selects an
    // empty handle.
    GetSession().PositionInList(*position);
    Identify(id, unit_id, submodel, keyword, keyword_length, title, title_length,
             QUARION_MAX_LIST_TITLE_LENGTH);
    WriteClass(keyword_class);
  });
}

void CPP_SELECT_OPTION_BY_NAME(const char* keyword, const int* keyword_length, const char* name,
                               const int* name_length, const int* submodel) {
  Guarded([&] {
    Session& session = GetSession();
    session.StartOptions(TextIn(keyword, keyword_length));
    // The walk is left standing on the first match, for later calls to read; without a match it
    // runs to its end.
    while (session.NextOption()) {
      const sdi::EntityRead& entity = session.entity();
      if (session.SubmodelIndex(entity.GetIncludeId()) == *submodel &&
          entity.Get<std::string>("ParName") == TextIn(name, name_length)) {
        return;
      }
    }
  });
}
QUARION_ALIASES(CPP_SELECT_OPTION_BY_NAME, cpp_select_option_by_name);

void CPP_OPTION_IS_CRYPTED(bool* is_crypted) {
  // An entity without a keyword instance is reported as not crypted.
  const NOXPreObject* instance = GetSession().entity().GetInstance();
  *is_crypted = instance && instance->GetCryptedContent();
}
QUARION_ALIASES(CPP_OPTION_IS_CRYPTED, cpp_option_is_crypted);
