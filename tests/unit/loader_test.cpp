// Starting a program file by name: both loading methods, names without case, the errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/loader.h"
#include "platform/machine_image.h"

namespace {

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zal-loader-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    platform::AttachMachine(platform::MachineImage::InMemory());
    auto& p = platform::Machine().Private();
    p.drives[2].type = 2;
    std::strcpy(p.drives[2].directory, dir_.c_str());
    p.program_drive = 'C';
  }
  void TearDown() override {
    platform::DetachMachine();
    ASSERT_EQ(std::system(("rm -rf " + dir_).c_str()), 0);
  }
  void Link(const std::string& name, const char* target) {
    ASSERT_EQ(::symlink(target, (dir_ + "/" + name).c_str()), 0);
  }
  // Runs `start` in a child; its exit status tells which program replaced it (99 = none).
  static int InChild(const std::function<void()>& start) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      try {
        start();
      } catch (const platform::Error& e) {
        ::_exit(e.number() == platform::kFileNotFound ? 53 : 98);
      }
      ::_exit(99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static int ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const platform::Error& e) {
      return e.number();
    }
    return 0;
  }
  std::string dir_;
};

TEST_F(LoaderTest, BothMethodsReplaceTheProcessWithTheNamedProgramFile) {
  Link("Q01NXT.EXE", "/bin/false");  // exit status 1 shows the program ran
  Link("q01hub.exe", "/bin/true");   // found without regard to case
  EXPECT_EQ(InChild([] { platform::ExecProgram("C:Q01NXT"); }), 1);
  EXPECT_EQ(InChild([] { platform::ExecProgramAlternate("C:Q01NXT"); }), 1);
  EXPECT_EQ(InChild([] { platform::ExecProgram("C:Q01HUB"); }), 0);
  EXPECT_EQ(InChild([] { platform::ExecProgramAlternate("c:q01hub"); }), 0);
  // A name that has its extension, or no drive (the program drive).
  EXPECT_EQ(InChild([] { platform::ExecProgram("Q01HUB.EXE"); }), 0);
  EXPECT_EQ(InChild([] { platform::ExecProgramAlternate("Q01NXT.EXE"); }), 1);
}

TEST_F(LoaderTest, FailuresCarryTheRuntimeNumbers) {
  EXPECT_EQ(ErrorOf([] { platform::ExecProgram("C:Q01BOOK"); }), platform::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { platform::ExecProgramAlternate("C:Q01BOOK"); }), platform::kFileNotFound);
  {
    std::ofstream(dir_ + "/Q01TILL.EXE") << "not a program";
    ::chmod((dir_ + "/Q01TILL.EXE").c_str(), 0644);
  }
  // Even root may not run a file without execute bits.
  EXPECT_EQ(ErrorOf([] { platform::ExecProgram("C:Q01TILL"); }), platform::kPermissionDenied);
  EXPECT_EQ(ErrorOf([] { platform::ExecProgramAlternate("C:Q01TILL"); }), platform::kPermissionDenied);
  EXPECT_EQ(ErrorOf([] { platform::ExecProgram("D:Q01NXT"); }), platform::kPathNotFound);  // no drive D
  EXPECT_EQ(ErrorOf([] { platform::ExecProgram("C:Q01/NXT"); }), platform::kBadFileName);
}

TEST(ProgramFileName, AddsTheExtensionOnlyWhenThereIsNone) {
  EXPECT_EQ(platform::ProgramFileName("C:Q01NXT"), "C:Q01NXT.EXE");
  EXPECT_EQ(platform::ProgramFileName("C:Q01HUB.EXE"), "C:Q01HUB.EXE");
  EXPECT_EQ(platform::ProgramFileName("Q99HOME"), "Q99HOME.EXE");
  EXPECT_EQ(platform::ProgramFileName("Q99HOME.EXE"), "Q99HOME.EXE");
}

}  // namespace
