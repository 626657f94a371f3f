// SPDX-License-Identifier: Apache-2.0
// The help window's sections behind its first lines: the batch window and
// its report, the keys of many stations, and the chart (completeness and the
// export of values bring their own text, kCompletenessHelpText). Each section is one constant, its lines joined by
// "\n", so that the part of the program it describes can bring its own text.
#pragma once

namespace ravelin::forms {

// What the signature covers, what FALSCH means and whose telegram it is
// (kSignatureCoverage, kStationMeaning, kFalschMeaning), as --help says it.
extern const char* const kSignatureHelpSection;

// "Mehrere Telegramme prüfen" and the "Prüfprotokoll".
extern const char* const kBatchHelpSection;

// The keys of many stations: the key register's own help text
// (kKeyRegisterHelp), indented as the window's sections are.
extern const char* const kKeyRegisterHelpSection;

// The "Verlauf" page of the data window.
extern const char* const kChartHelpSection;

}  // namespace ravelin::forms
