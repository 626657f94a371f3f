// SPDX-License-Identifier: Apache-2.0
#include "forms/HelpSections.h"

#include <string>

#include "check/KeyRegisterHelp.h"

namespace ravelin::forms {

namespace {

// What the signature covers and whose telegram it is, in the words ravelin-cli --help uses.
std::string SignatureSection() {
  // The heading comes first, then every line of the three joined texts on a line of its own,
  // indented by five spaces. Example: "A", line feed, "B" gives the heading, then "     A" and "
  // B"; an empty line becomes five spaces.
  std::string section = " Was die Signatur deckt:\n";
  std::string text = std::string(kSignatureCoverage) + "\n" + kStationMeaning + "\n" + kFalschMeaning;
  std::size_t at = 0;
  // Each pass takes the piece up to the next line feed. The pass that finds none takes the rest
  // and sets at to npos, which ends the loop, so a text ending in a line feed adds a last line of
  // five spaces.
  while (at != std::string::npos) {
    const std::size_t next = text.find('\n', at);
    section += "\n     " + text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    at = next == std::string::npos ? next : next + 1;
  }
  return section;
}

// Built once during the static initialisation of this file, before the pointer below that refers
// to it.
const std::string kSignatureSectionText = SignatureSection();

}  // namespace

// Points into kSignatureSectionText, which is never changed afterwards, so the pointer stays valid
// while the program runs.
const char* const kSignatureHelpSection = kSignatureSectionText.c_str();

// The adjacent literals form one string whose lines are separated by line feeds; it ends without
// one.
const char* const kBatchHelpSection =
    " Mehrere Telegramme prüfen (Datei-Menü, Strg+M):\n"
    "\n"
    "     \"Dateien hinzufügen…\" und \"Ordner hinzufügen…\" (auf Wunsch mit Unterordnern)\n"
    "     füllen die Liste; Dateien können auch auf das Fenster gezogen werden,\n"
    "     Schlüssel-Dateien kommen dabei ins Schlüssel-Register.\n"
    "     Als Schlüssel dient das Schlüssel-Register (\"Schlüssel-Datei hinzufügen…\",\n"
    "     \"Schlüssel-Ordner hinzufügen…\", \"Entfernen\"; bei jedem \"Prüfen\" neu gelesen)\n"
    "     oder der im Hauptfenster eingegebene Schlüssel. \"Prüfen\" prüft alle Telegramme\n"
    "     der Liste, \"Abbrechen\" hält an. Jede Zeile zeigt Datei, Absender,\n"
    "     Absender-Kennung, Signaturzeitpunkt, Anzahl der Datensätze, Ergebnis, Meldung und\n"
    "     den Schlüssel, mit dem geprüft wurde. \"nur nicht unversehrte zeigen\"\n"
    "     blendet die unversehrten Telegramme aus. Ein Doppelklick oder die Eingabetaste\n"
    "     auf einer Zeile öffnet das Telegramm im Hauptfenster.\n"
    "\n"
    "     Das Prüfprotokoll (\"Als PDF speichern…\", \"Als HTML speichern…\") nennt Datum\n"
    "     und Uhrzeit der Prüfung, das Programm mit seiner Prüfsumme, die Schlüssel-Datei\n"
    "     mit Prüfsumme und Zahl der Schlüssel (oder den eingegebenen Schlüssel), die\n"
    "     Zusammenfassung und eine Zeile je Datei mit ihrer CRC-32. \"Als CSV exportieren…\"\n"
    "     schreibt dieselben Zeilen für eine Tabellenkalkulation.";

namespace {

// The key register's own help (the one ravelin-cli prints too) in the
// window's form: its first line the heading, the rest indented below it.
std::string KeyRegisterSection() {
  // Line one of kKeyRegisterHelp becomes the heading, with " (Schlüssel vieler Stationen):" added.
  // Each following line is indented by five spaces, and empty ones stay empty. Example: "T", line
  // feed, "A", line feed, line feed, "B" gives " T (…):", "     A", "", "     B". A help text
  // without a line feed yields only the heading, as the loop then never runs.
  const std::string help = kKeyRegisterHelp;
  const std::size_t titleEnd = help.find('\n');
  std::string section = " " + help.substr(0, titleEnd) + " (Schlüssel vieler Stationen):\n";
  // at always points at the line feed before the next line, so each line is read from at + 1.
  std::size_t at = titleEnd;
  while (at != std::string::npos) {
    const std::size_t next = help.find('\n', at + 1);
    const std::string line = help.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    section += "\n" + (line.empty() ? line : "     " + line);
    at = next;
  }
  return section;
}

// Built once, like kSignatureSectionText, before kKeyRegisterHelpSection points into it.
const std::string kKeyRegisterSectionText = KeyRegisterSection();

}  // namespace

const char* const kKeyRegisterHelpSection = kKeyRegisterSectionText.c_str();

const char* const kChartHelpSection =
    " Verlauf (im Fenster der Nutzdaten, Strg+Tab wechselt zwischen Tabelle und Verlauf):\n"
    "\n"
    "     Jede DEL mit Zahlenwerten ist eine Reihe in eigener Farbe; die Legende nennt\n"
    "     DEL und Einheit. In der Liste rechts werden die gezeigten DELs angehakt: zu\n"
    "     Beginn alle, wenn sie dieselbe Einheit haben, sonst die mit den meisten\n"
    "     Datensätzen. Die ersten beiden gewählten Einheiten erhalten je eine Werteachse\n"
    "     (links und rechts); Reihen einer dritten Einheit werden mit Hinweis ausgeblendet.\n"
    "     Rote Punkte zeigen einen Status ungleich 0, Lücken unterbrechen die Linie.\n"
    "     Mausrad oder gezogenes Rechteck zoomen die Zeitachse, rechte Maustaste oder\n"
    "     Pfeiltasten verschieben sie, ein Doppelklick zeigt alles. Der Mauszeiger auf\n"
    "     einem Punkt zeigt dessen Datensatz. \"Bild speichern…\" speichert das Diagramm\n"
    "     als PNG mit Telegramm, Absender und DELs als Überschrift.";

}  // namespace ravelin::forms
