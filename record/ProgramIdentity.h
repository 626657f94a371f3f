// SPDX-License-Identifier: Apache-2.0
// The identity of a running program as its window title and the report of a
// check give it: its file name, its version and the CRC-32 of its file.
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

}  // namespace ravelin
