#pragma once
// EDID base blocks for tests: the header, a maker, product code and serial number, the
// picture's size (whole centimetres in the basic block, millimetres in a first detailed
// timing), a name descriptor, an optional serial-number descriptor and a right checksum.

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

struct EdidBlock {
  const char* maker = "DEL";
  uint16_t product = 0xA0B4;
  uint32_t serial = 0;
  const char* serialText = nullptr;
  int32_t widthCm = 0, heightCm = 0;  // the basic block's size
  int32_t widthMm = 0, heightMm = 0;  // a first detailed timing's; none when both are 0

  std::string Bytes() const {
    std::string b(128, '\0');
    const char header[] = {0, '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', 0};
    b.replace(0, 8, header, 8);
    const unsigned code =
        ((maker[0] - 'A' + 1) << 10) | ((maker[1] - 'A' + 1) << 5) | (maker[2] - 'A' + 1);
    b[8] = static_cast<char>(code >> 8);
    b[9] = static_cast<char>(code);
    b[10] = static_cast<char>(product);
    b[11] = static_cast<char>(product >> 8);
    for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<char>(serial >> (8 * i));
    b[21] = static_cast<char>(widthCm);
    b[22] = static_cast<char>(heightCm);
    if (widthMm > 0 || heightMm > 0) {
      b[54] = 0x02;  // a pixel clock: the descriptor is a detailed timing
      b[55] = 0x3A;
      b[66] = static_cast<char>(widthMm);
      b[67] = static_cast<char>(heightMm);
      b[68] = static_cast<char>(((widthMm >> 8) << 4) | (heightMm >> 8));
    }
    Descriptor(b, 72, 0xFC, "DELL U2415");
    if (serialText) Descriptor(b, 90, 0xFF, serialText);
    Checksum(b);
    return b;
  }

  static void Descriptor(std::string& b, size_t at, unsigned char tag, std::string text) {
    b[at + 3] = static_cast<char>(tag);
    if (text.size() < 13) text += '\n';
    text.resize(13, ' ');
    b.replace(at + 5, 13, text);
  }

  // Makes the block's bytes add up to a multiple of 256 again.
  static void Checksum(std::string& b) {
    unsigned sum = 0;
    for (size_t i = 0; i < 127; ++i) sum += static_cast<unsigned char>(b[i]);
    b[127] = static_cast<char>((256 - sum % 256) % 256);
  }
};

}  // namespace testing_support
