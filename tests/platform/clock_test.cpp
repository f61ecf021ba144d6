#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/services.h"

namespace {

// Sets TZ for one test and puts it back.
class TzGuard {
 public:
  TzGuard() {
    if (const char* v = std::getenv("TZ")) old_ = v;
  }
  void Set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TzGuard() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
 private:
  std::optional<std::string> old_;
};

double Wrapped(double seconds) {
  while (seconds < 0) seconds += 86400;
  while (seconds >= 86400) seconds -= 86400;
  return seconds;
}

TEST(Clock, SecondsSinceMidnightFollowTheLocalZone) {
  TzGuard tz;
  tz.Set("UTC0");
  const double utc = vm::SecondsSinceMidnight();
  tz.Set("XXX-3");  // three hours east of UTC
  const double east = vm::SecondsSinceMidnight();
  for (double v : {utc, east}) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 86400.0);
  }
  // The two readings are taken within a moment of each other.
  EXPECT_NEAR(Wrapped(east - utc), 3 * 3600.0, 1.0);

  const std::time_t now = std::time(nullptr);
  std::tm utcNow{};
  gmtime_r(&now, &utcNow);
  tz.Set("UTC0");
  const double expected = utcNow.tm_hour * 3600.0 + utcNow.tm_min * 60.0 + utcNow.tm_sec;
  const double got = vm::SecondsSinceMidnight();
  EXPECT_LT(Wrapped(got - expected), 2.0) << got << " vs " << expected;
}

TEST(Clock, SecondsSinceMidnightHaveFractions) {
  // Over a few readings at least one is not a whole second.
  bool fraction = false;
  for (int k = 0; k < 20 && !fraction; ++k) {
    const double v = vm::SecondsSinceMidnight();
    fraction = v != static_cast<double>(static_cast<long>(v));
  }
  EXPECT_TRUE(fraction);
}

TEST(Clock, MonotonicSecondsNeverGoBack) {
  double last = vm::MonotonicSeconds();
  for (int k = 0; k < 1000; ++k) {
    const double now = vm::MonotonicSeconds();
    ASSERT_GE(now, last);
    last = now;
  }
  const double t0 = vm::MonotonicSeconds();
  const timespec pause{0, 50 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  EXPECT_GE(vm::MonotonicSeconds() - t0, 0.049);
}

}  // namespace
