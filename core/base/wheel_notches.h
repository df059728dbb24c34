#pragma once
// Whole notches from a wheel's turns. A notch is 120 (Windows' WHEEL_DELTA, and Qt's eighths of a
// degree at 15 degrees a notch); a fine wheel or a touchpad sends smaller steps, which add up.

namespace core {

class WheelNotches {
 public:
  static constexpr int kNotch = 120;

  // Takes a turn of `delta` 120ths of a notch (positive away from the user) and returns the
  // whole notches it completes; what falls short of one is kept for the next turn, and a turn
  // the other way takes from it first.
  int Turn(int delta) {
    rest_ += delta;
    const int notches = rest_ / kNotch;
    rest_ %= kNotch;
    return notches;
  }

 private:
  int rest_ = 0;
};

}  // namespace core
