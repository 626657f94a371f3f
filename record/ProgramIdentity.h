// SPDX-License-Identifier: Apache-2.0
// The identity of a running program as its window title, its --version, its
// info window and the record of a check give it: its file name, its version,
// the source it was built from, its build date, the CRC-32 and the SHA-256 of
// its file.
#pragma once

#include <string>

namespace ravelin {

// "<file name>, Version <major>.<minor>, Prüfsumme: <CRC-32>" of the program
// file at `programFile` (bytes, as the file system takes them), the version
// being the one the build was made with; " -- nicht bestimmbar -- " stands in
// place of the eight digits when the file cannot be read. Never throws for a
// file that cannot be read.
std::string ProgramIdentity(const std::string& programFile);

// The SHA-256 of the program file at `programFile` as 64 lower-case hex
// digits, or "nicht bestimmbar" when the file cannot be read. Never throws
// for a file that cannot be read.
std::string ProgramSha256(const std::string& programFile);

// The source this build was made from: "Commit <40 hex digits>", with
// ", geändert" when the checkout held changes, "Quellbaum-SHA-256 <64 hex
// digits>" for a tree outside git, or "unbekannt".
std::string SourceIdentity();

// The build date, the time SOURCE_DATE_EPOCH named when the program was
// built (by default the commit's): "DD.MM.YYYY hh:mm:ss UTC", or "unbekannt".
std::string BuildDate();

// What "<name> --version" prints and the info window shows, one fact a line,
// each line ending in a line feed:
//   <name> <major>.<minor>
//   Quellstand: <SourceIdentity()>
//   Erstellt: <BuildDate()>
//   Programmdatei: <programFile>
//   SHA-256: <ProgramSha256(programFile)>
// The SHA-256 line is the one `sha256sum <programFile>` prints the digits of.
// Reads the program file; never throws for a file that cannot be read.
std::string IdentityText(const std::string& name, const std::string& programFile);

}  // namespace ravelin
