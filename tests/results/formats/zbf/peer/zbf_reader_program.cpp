// Reads a "result file" whose first line names a stream version ("11.0", "8.1", ...) and the
// words "subcases", "swapped", "compressed" or "header" (the opening pass sends no values), and
// writes the fixture curves as a stream into the pipe it is given; with "hang" it writes nothing
// and never ends. It appends its command line and what it was asked for to "<file>.log".

#include <unistd.h>
#include <cctype>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../zbf_writer.hpp"

using quarion::results::test::DisplacementFile;
using quarion::results::test::WriteZbf;
using quarion::results::test::ZbfFile;

namespace {

std::string Argument(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  }
  return {};
}

/// The opening pass has no checklist.
bool checklist_given(int argc, char** argv) { return Argument(argc, argv, "-checklist").empty(); }

}  // namespace

int main(int argc, char** argv) {
  const int fd = std::atoi(Argument(argc, argv, "-pipe").c_str());
  const std::string file = Argument(argc, argv, "-file");
  std::ifstream in(file);
  std::string version;
  in >> version;
  // A file that names no stream version is none of this program's: it declines, as any reader
  // program does.
  if (version.empty() || std::isdigit(static_cast<unsigned char>(version[0])) == 0) return 1;
  std::set<std::string> words;
  for (std::string word; in >> word;) words.insert(word);
  std::ofstream log(file + ".log", std::ios::app);
  for (int i = 0; i < argc; ++i) log << argv[i] << (i + 1 < argc ? " " : "\n");
  log << "ZBF_V10=" << (std::getenv("ZBF_V10") != nullptr ? std::getenv("ZBF_V10") : "") << "\n";

  ZbfFile stream = DisplacementFile(version);
  stream.program = true;
  stream.swapped = words.contains("swapped");
  stream.headerOnly = words.contains("header") && checklist_given(argc, argv);
  stream.compression = words.contains("compressed") ? 6 : 0;
  if (words.contains("subcases")) {
    stream.subcases = {"first", "second"};
    stream.programSubcase =
        static_cast<std::size_t>(std::atoi(Argument(argc, argv, "-subcase").c_str()));
  }
  const std::string checklist = Argument(argc, argv, "-checklist");
  std::set<std::tuple<std::size_t, std::size_t, std::size_t>> channels;
  std::set<std::pair<std::size_t, std::size_t>> requests;
  if (!checklist.empty()) {
    stream.dataPass = true;
    std::ifstream list(checklist, std::ios::binary);
    std::uint32_t types = 0;
    list.read(reinterpret_cast<char*>(&types), 4);
    for (std::uint32_t t = 0; t < types && std::stod(version) < 10; ++t) {
      std::uint32_t count = 0;
      list.read(reinterpret_cast<char*>(&count), 4);
      for (std::uint32_t r = 0; r < count; ++r) {
        if (list.get() == 'y') {
          requests.insert({t, r});
          log << "asked " << t << " " << r << "\n";
        }
      }
    }
    for (std::uint32_t t = 0; t < types && std::stod(version) >= 10; ++t) {
      std::uint32_t components = 0;
      list.read(reinterpret_cast<char*>(&components), 4);
      for (std::uint32_t c = 0; c < components; ++c) {
        std::int32_t ranges = 0;
        list.read(reinterpret_cast<char*>(&ranges), 4);
        for (std::int32_t i = 0; i < ranges; ++i) {
          std::uint32_t first = 0, end = 0;
          list.read(reinterpret_cast<char*>(&first), 4);
          list.read(reinterpret_cast<char*>(&end), 4);
          for (std::uint32_t r = first; r < end; ++r) {
            channels.insert({t, r, c});
            requests.insert({t, r});
            log << "asked " << t << " " << r << " " << c << "\n";
          }
        }
      }
    }
    stream.requestWanted = [&](std::size_t t, std::size_t r) { return requests.contains({t, r}); };
    stream.componentWanted = [&](std::size_t t, std::size_t r, std::size_t c) {
      return channels.contains({t, r, c});
    };
  }
  log.close();
  if (words.contains("hang")) {
    for (;;) pause();
  }
  const std::string bytes = WriteZbf(stream);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return 1;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  return 0;
}
