#pragma once
// The width of "000" in the faces the rulers draw their numbers in, by pixel size, as each
// front-end measures it.

#include <map>

namespace testing_support {

// "000" as each front-end measures it: Wine's Tahoma through GDI, and DejaVu Sans (what Linux
// draws, and what Wine without its own fonts puts in Tahoma's place) through Qt.
inline const std::map<int, int> kTahoma{{8, 12},  {9, 15},  {10, 15}, {11, 18}, {12, 21},
                                        {13, 21}, {14, 24}, {15, 24}, {16, 27}, {17, 27},
                                        {18, 30}, {19, 30}, {20, 33}};
inline const std::map<int, int> kDejaVu{{8, 15},  {9, 17},  {10, 19}, {11, 21}, {12, 23},
                                        {13, 25}, {14, 27}, {15, 29}, {16, 31}, {17, 32},
                                        {18, 34}, {19, 36}, {20, 38}};

}  // namespace testing_support
