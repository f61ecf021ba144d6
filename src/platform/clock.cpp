/*
 * Gives local time of day, which restarts at midnight, and a steady clock whose differences
 * measure elapsed time whatever the system clock does.
 */
#include <chrono>
#include <ctime>

#include "platform/services.h"

namespace vm {

double SecondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vm
