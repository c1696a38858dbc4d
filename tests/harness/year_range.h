#pragma once
// The machine configuration's "two-digit years = 1978-1999" for a test's scope: the years
// 00..77 refused, as before the century window. Uses the attached machine, or attaches an
// in-memory one for the scope when there is none.
#include "platform/machine_image.h"

namespace testing_support {

class YearsOf1900sOnly {
 public:
  YearsOf1900sOnly() : own_(!platform::HaveMachine()) {
    if (own_) platform::AttachMachine(platform::MachineImage::InMemory());
    platform::Machine().Private().years_1900s_only = 1;
  }
  ~YearsOf1900sOnly() {
    if (own_) {
      platform::DetachMachine();
    } else if (platform::HaveMachine()) {
      platform::Machine().Private().years_1900s_only = 0;
    }
  }
  YearsOf1900sOnly(const YearsOf1900sOnly&) = delete;
  YearsOf1900sOnly& operator=(const YearsOf1900sOnly&) = delete;

 private:
  bool own_;
};

}  // namespace testing_support
