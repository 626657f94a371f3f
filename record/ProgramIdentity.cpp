// SPDX-License-Identifier: Apache-2.0
#include "record/ProgramIdentity.h"

#include "checksum/Crc32.h"
#include "checksum/Sha256.h"
#include "core/NativePath.h"
#include "core/Version.h"

namespace ravelin {

std::string ProgramIdentity(const std::string& programFile) {
  const std::string name = FileNameOf(programFile);
  std::string text = name + ", Version " + kVersionText + ", Prüfsumme: ";
  try {
    // The CRC-32 of the file's bytes; any exception from reading or computing it gives the
    // fallback text instead of leaving the function.
    return text + Crc32Text(T_CRC32(programFile).GetCrc());
  } catch (...) {
    // A checksum that cannot be computed is told, not fatal.
    return text + " -- nicht bestimmbar -- ";
  }
}

std::string ProgramSha256(const std::string& programFile) {
  try {
    // Same pattern: any exception yields "nicht bestimmbar".
    return Sha256Hex(Sha256OfFile(programFile));
  } catch (...) {
    return "nicht bestimmbar";
  }
}

std::string SourceIdentity() { return kSourceIdentity; }

std::string BuildDate() { return kBuildDate; }

std::string IdentityText(const std::string& name, const std::string& programFile) {
  // Five lines, each ending in a line feed; as ProgramSha256 catches everything, reading the file
  // cannot make this throw.
  return name + " " + kVersionText + "\n" +
         "Quellstand: " + SourceIdentity() + "\n" +
         "Erstellt: " + BuildDate() + "\n" +
         "Programmdatei: " + programFile + "\n" +
         "SHA-256: " + ProgramSha256(programFile) + "\n";
}

}  // namespace ravelin
