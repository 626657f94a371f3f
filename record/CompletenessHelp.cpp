// SPDX-License-Identifier: Apache-2.0
#include "record/CompletenessHelp.h"

namespace ravelin {

// German help text with one element per line, each ending in a line feed. It explains how the
// completeness page counts values per station and DEL, lists each kind of finding with an example,
// and says how a period turns missing values at its ends into gaps. It also gives the columns of
// the value export and the two command-line commands. The phrase "Intervall nicht bestimmbar" is
// the same text CompletenessSection puts in a row, so a change of wording in one place belongs in
// the other as well.
const char* const kCompletenessHelpText =
    " Vollständigkeit und Werte:\n"
    "\n"
    " Eine Signatur zeigt nur, dass ein Telegramm unversehrt ist, nicht, dass keines fehlt.\n"
    " Nach der Prüfung mehrerer Telegramme zeigt die Seite \"Vollständigkeit\" je Station\n"
    " (Kennung und Adresse) und DEL den ersten und letzten Zeitstempel, die Anzahl der Werte\n"
    " und das übliche Intervall (Median der Abstände). Gezählt werden nur Datensätze\n"
    " unversehrter Telegramme, und zwar bei der Station ihres Schlüssels: der Kopf ist nicht\n"
    " signiert. Probleme stehen oben; die Zusammenfassung zählt jeden Befund als Abschnitt,\n"
    " mit der Zahl seiner Werte dahinter (\"154 Lücken (13.804 Werte)\"):\n"
    "      - Lücke: zwei benachbarte Werte liegen mehr als 1,5 Intervalle auseinander,\n"
    "        z. B. \"Lücke 03.04.2008 06:00 – 09:45 UTC, 16 Werte fehlen\".\n"
    "      - doppelt: derselbe Wert mit demselben Status in zwei Telegrammen.\n"
    "      - Widerspruch: ein anderer Wert oder Status zur selben Zeit, mit beiden Dateien.\n"
    "      - nicht belegt: Zeiten eines FALSCHEN oder nicht prüfbaren Telegramms, die kein\n"
    "        unversehrtes Telegramm derselben Station enthält.\n"
    "      - Schlüssel ohne Telegramm: eine Zeile der Schlüssel-Datei, die kein Telegramm bestätigt hat.\n"
    "      - Intervall nicht bestimmbar: zu wenige Werte, um Lücken zu erkennen.\n"
    "      - Kennung im Kopf abweichend: ein unversehrtes Telegramm, dessen Kopf eine andere\n"
    "        Station nennt als sein Schlüssel.\n"
    " Mit einem Zeitraum (Anfang eingeschlossen, Ende ausgeschlossen, UTC oder mit Zone,\n"
    " z. B. ein Gastag 06:00+02:00) zählen fehlende Werte am Anfang und Ende als Lücken,\n"
    " und eine Station des Schlüssel-Registers ohne Werte darin heißt \"keine Werte im Zeitraum\".\n"
    "\n"
    " \"Werte exportieren…\" schreibt die Werte der unversehrten Telegramme als CSV für eine\n"
    " Tabellenkalkulation: je Datensatz Station, Adresse, DEL, Ord.Nr., Zeit (UTC), Wert,\n"
    " Einheit, Inhalt, Status, Datei, Ergebnis und Auffälligkeit; Station ist die des\n"
    " Schlüssels. Der Wert steht mit Dezimalkomma genau so,\n"
    " wie das Gerät ihn geschrieben hat.\n"
    " Auf der Kommandozeile: ravelin-cli check --completeness und ravelin-cli values.\n";

}  // namespace ravelin
