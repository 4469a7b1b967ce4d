/*
 * Writes the text that features have in common. The first line is built in layers, from the indent
 * and marks through the title to the keyword, and a subclass enters at the layer it needs. The
 * titled layers leave their parenthesis open, so the caller can append fields before closing it.
 */
#include "descriptor/features/feature.hpp"

#include "descriptor/features/display_text.hpp"

namespace quarion {

std::ostream& KdDataFeature_t::display(std::ostream& out, const KdDescriptor_t&, int level) const {
  return out << Indent{level} << "FEATURE(TITLE=\"" << title << "\")";
}

std::ostream& KdDataFeature_t::displayPrefix(std::ostream& out, int level) const {
  out << Indent{level} << (graphical ? "graphical " : "");
  // Bits outside kAllDomains are ignored; a mask with no others counts as unlocked.
  if ((lock_mask & kAllDomains) == 0) return out;
  DisplayCommaSeparated(out << "locked(", kdDomainsOfMask(lock_mask),
                        [&](int domain) { out << kdDomainName(domain); });
  return out << ") ";
}

std::ostream& KdDataFeature_t::displayTitled(std::ostream& out, int level, const char* word) const {
  return displayPrefix(out, level) << word << "(TITLE=\"" << title << '"';
}

std::ostream& KdDataFeature_t::displayHeader(std::ostream& out, const KdDescriptor_t& descriptor,
                                             int level, const char* word) const {
  return displayTitled(out, level, word) << ",KEYWORD=" << descriptor.getSKeyword(getIKeyword());
}

// Each line brings its own line break, so the caller can write its closing brace directly
// afterwards.
void KdDataMultiFeature_t::displayEntries(std::ostream& out, const KdDescriptor_t& descriptor,
                                          int level, const char* word) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out << Indent{level} << word << '[' << i << "]=(" << descriptor.getSKeyword(entries[i].ikeyword)
        << ",\"" << entries[i].name << "\")\n";
  }
}

std::ostream& KdDataSeparatorFeature_t::display(std::ostream& out, const KdDescriptor_t&,
                                                int level) const {
  constexpr const char* kDashes = "---------";
  out << Indent{level} << kDashes;
  // A title stands between two runs of nine dashes; without one they join into a single run of 18.
  if (!title.empty()) out << ' ' << title << ' ';
  return out << kDashes;
}

}  // namespace quarion
