#pragma once
// A part of the ruler that keeps keys of its own in the settings file. The ruler reads and writes
// the file itself (its encoding, the one replacement, the failure's text) and hands each part
// the document in between.

#include "core/settings/ini_document.h"

namespace core {

class SettingsPart {
 public:
  virtual void ReadSettings(const IniDocument& doc) = 0;
  // Writes only what the user touched (core/settings/touched.h).
  virtual void WriteSettings(IniDocument& doc) const = 0;

 protected:
  ~SettingsPart() = default;
};

}  // namespace core
