#pragma once
// Clocks the window system keeps for the model. A timer, once set going, calls the model's
// `TimerElapsed` with its id after every interval until it is stopped; while none runs, nothing
// of them does.

#include <cstddef>
#include <cstdint>

namespace core {

enum class TimerId : uint8_t {
  kLoupeRefresh,  // the loupe's picture, kept live while it shows
  kReadoutNote,   // a note in place of the readout, taken away again
  kMeasureNote,   // the measure tool's note beside its label, taken away again
  kSnapRest,      // the ruler at rest after a move or resize: what lies beyond it read again
};
inline constexpr size_t kTimerCount = 4;

class Timers {
 public:
  virtual ~Timers() = default;
  // Starts the timer, or starts it anew at this interval in milliseconds; 0 stops it.
  virtual void SetTimer(TimerId id, int32_t intervalMs) = 0;
};

}  // namespace core
