#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/session.hpp"
#include "edits/model_edit.hpp"
#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "sdi/access_observer.hpp"
#include "sdi/entity.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {

/// Builds a block deck as the starter does, and walks its options.
class EditsFixture : public testing::Test {
 protected:
  EditsFixture() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
    observer_before_ = sdi::ModelViewRead::SetDefaultAccessObserver(&faults_);
  }
  ~EditsFixture() override {
    CPP_DELETE_MODEL();
    sdi::ModelViewRead::SetDefaultAccessObserver(observer_before_);
  }

  void Build(const std::string& body) {
    const std::string path = directory_.Write("deck.rad", Deck(body));
    const int length = static_cast<int>(path.size());
    int status = -1;
    CPP_BUILD_MODEL(path.data(), &length, &status);
    ASSERT_NE(api::GetSession().model(), nullptr);
  }
  static std::string Deck(const std::string& body) {
    return "#QUARION STARTER\n/BEGIN\nrun\n      2612\n" +
           Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms") + body +
           "/END\n";
  }
  static std::string Node(int id, double x, double y = 0, double z = 0) {
    return Printf("%10d%20g%20g%20g\n", id, x, y, z);
  }

  /// Stands on the first entity of the keyword.
  static void Walk(const std::string& keyword) {
    const int length = static_cast<int>(keyword.size());
    CPP_OPTION_START(keyword.data(), &length);
    CPP_OPTION_NEXT();
  }
  static void Next() { CPP_OPTION_NEXT(); }

  static sdi::ModelViewEdit& Model() { return *api::GetSession().model(); }
  static sdi::EntityRead Find(const std::string& keyword, uint32_t id) {
    return sdi::EntityRead(&Model(), Model().Find(keyword, id));
  }

  /// Two parts of one material, the first with two shells over nodes 1 to 4.
  const std::string kTwoParts =
      "/MAT/LAW1/4\nsteel\n              7.8e-6\n                 210.                 0.3\n"
      "/PART/7\ndoor\n         0         4\n/PART/8\nempty\n         0         4\n"
      "/NODE\n" +
      Node(1, 0) + Node(2, 1) + Node(3, 2, 1) + Node(4, 0, 1) +
      Printf("/SHELL/7\n%10d%10d%10d%10d%10d\n%10d%10d%10d%10d%10d\n", 11, 1, 2, 3, 4, 12, 2, 3, 4,
             1);

  /// The writes to a keyword that has no descriptor yet store nothing, and are only counted.
  void TolerateMissingDescriptor(std::string keyword) { faults_.tolerated.push_back(keyword); }
  int tolerated_faults() const { return faults_.tolerated_count; }

  ScratchDirectory directory_;

 private:
  /// Every access that would lose data fails the test.
  struct FailOnFault : sdi::AccessObserver {
    void OnAccessFault(const sdi::AccessFault& fault) override {
      if (std::ranges::find(tolerated, fault.keyword) != tolerated.end()) {
        ++tolerated_count;
      } else {
        ADD_FAILURE() << fault.ToString();
      }
    }
    std::vector<std::string> tolerated;
    int tolerated_count = 0;
  };
  FailOnFault faults_;
  sdi::AccessObserver* observer_before_ = nullptr;
};

}  // namespace quarion::test
