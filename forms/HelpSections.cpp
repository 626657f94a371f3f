// SPDX-License-Identifier: Apache-2.0
#include "forms/HelpSections.h"

namespace ravelin::forms {

const char* const kBatchHelpSection =
    " Mehrere Telegramme prüfen (Datei-Menü, Strg+M):\n"
    "\n"
    "     \"Dateien hinzufügen…\" und \"Ordner hinzufügen…\" (auf Wunsch mit Unterordnern)\n"
    "     füllen die Liste; Dateien können auch auf das Fenster gezogen werden.\n"
    "     Als Schlüssel dient eine Schlüssel-Datei oder der im Hauptfenster eingegebene\n"
    "     Schlüssel. \"Prüfen\" prüft alle Telegramme der Liste, \"Abbrechen\" hält an.\n"
    "     Jede Zeile zeigt Datei, CRC-32, Absender, Absender-Kennung, Signaturzeitpunkt,\n"
    "     Anzahl der Datensätze, Ergebnis und Meldung. \"nur nicht unversehrte zeigen\"\n"
    "     blendet die unversehrten Telegramme aus. Ein Doppelklick oder die Eingabetaste\n"
    "     auf einer Zeile öffnet das Telegramm im Hauptfenster.\n"
    "\n"
    "     Das Prüfprotokoll (\"Als PDF speichern…\", \"Als HTML speichern…\") nennt Datum\n"
    "     und Uhrzeit der Prüfung, das Programm mit seiner Prüfsumme, die Schlüssel-Datei\n"
    "     mit Prüfsumme und Zahl der Schlüssel (oder den eingegebenen Schlüssel), die\n"
    "     Zusammenfassung und eine Zeile je Datei mit ihrer CRC-32. \"Als CSV exportieren…\"\n"
    "     schreibt dieselben Zeilen für eine Tabellenkalkulation.";

// Written from the key register's specification; its own text replaces it.
const char* const kKeyRegisterHelpSection =
    " Schlüssel vieler Stationen:\n"
    "\n"
    "     Teilen sich Geräte verschiedener Stationen eine Busadresse, wählt die\n"
    "     Absender-Kennung unter den Schlüsselzeilen dieser Adresse. Ein optionales\n"
    "     fünftes Feld nennt die Schlüsselversion:\n"
    "     <EADR>;<Absenderkennung>;<Key_x>;<Key_y>;<Version>;\n"
    "     Reihenfolge der Wahl: erst die Zeilen mit der Adresse des Telegramms, davon die\n"
    "     mit seiner Absender-Kennung (sonst die ohne Kennung, sonst alle), davon die mit\n"
    "     seiner Schlüsselversion (sonst die ohne Version, sonst alle).";

// Written from the completeness check's specification; its own text replaces it.
const char* const kCompletenessHelpSection =
    " Vollständigkeit und Export der Werte:\n"
    "\n"
    "     Aus den unversehrten Telegrammen einer Prüfung ergibt sich je Station und DEL\n"
    "     der erste und letzte Zeitstempel, die Zahl der Datensätze, das übliche Intervall\n"
    "     und jede Lücke. Doppelte Datensätze und Widersprüche werden genannt.\n"
    "     \"Werte exportieren…\" schreibt je Datensatz Station, Adresse, DEL, Ord.Nr., Zeit\n"
    "     (UTC), Wert, Einheit, Inhalt, Status, Datei und Ergebnis.";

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
