// SPDX-License-Identifier: Apache-2.0
#include "check/KeyRegisterHelp.h"

namespace ravelin {

// The per-file limit of 40 keys, the *.csv choice in folders, optional subfolders and the given
// order it describes are the rules KeyRegister::Read and Add carry out; the remaining selection
// rules are stated here only in words.
const char* const kKeyRegisterHelp =
    "Schlüssel-Register\n"
    "Es dürfen beliebig viele Schlüssel-Dateien und Schlüssel-Ordner angegeben werden (in einem Ordner\n"
    "seine Dateien *.csv, die der Unterordner nur auf Wunsch). Jede Datei wird für sich gelesen, mit\n"
    "höchstens 40 Schlüsseln; das Register ist ihre Vereinigung in der angegebenen Reihenfolge.\n"
    "\n"
    "Eine Zeile lautet <EADR>;<Absenderkennung>;<Key_x>;<Key_y>;<Version>; - das fünfte Feld, die\n"
    "Schlüsselversion, ist freiwillig: nur Ziffern, Leerzeichen davor und dahinter erlaubt. Dateien ohne\n"
    "fünftes Feld werden gelesen wie bisher; ein fünftes Feld, das keine Zahl ist (oder eine Zahl über\n"
    "2147483647: \"Zahl zu groß\"), lässt die Zeile ohne Version. Die Absenderkennung wählt unter den\n"
    "Zeilen derselben Adresse und nennt die Station.\n"
    "\n"
    "Der Schlüssel eines Telegramms, nach Vorrang:\n"
    "  1. die Zeilen mit der Busadresse des Absenders;\n"
    "  2. davon die Zeilen, deren Kennung der Absender-Kennung des Telegramms gleicht (Byte für Byte,\n"
    "     Groß- und Kleinschreibung zählt); sonst die Zeilen ohne Kennung; sonst alle aus Schritt 1.\n"
    "     Ein Telegramm ohne Kennungsfeld überspringt diesen Schritt;\n"
    "  3. davon die Zeilen, deren Version der Schlüsselversion des Telegramms gleicht; sonst die\n"
    "     Zeilen ohne Version; sonst alle aus Schritt 2.\n"
    "Gleiche Schlüssel zählen einmal. Bleiben mehrere, wird jeder in der Reihenfolge des Registers\n"
    "versucht; der erste, der passt, ergibt \"unversehrt\". Passt keiner, werden die übrigen Zeilen aus\n"
    "Schritt 2, dann die übrigen Zeilen ohne Kennung, dann alle anderen Zeilen der Adresse versucht\n"
    "(ein umgestelltes Gerät behält vielleicht seinen Schlüssel); ein Ergebnis erst dort trägt einen\n"
    "Hinweis.\n"
    "FALSCH heißt: ein Schlüssel dieser Station passt nicht. Schlüssel der Station sind die Zeilen mit\n"
    "ihrer Kennung oder ohne Kennung, mit ihrer Version oder ohne Version; FALSCH nennt jeden\n"
    "versuchten Schlüssel. Passen nur Schlüssel anderer Kennungen oder Versionen nicht, ist das\n"
    "Telegramm \"nicht prüfbar\" und wird als ohne Schlüssel gezählt (\"kein Schlüssel für B, Kennung\n"
    "„…“ (Schlüssel anderer Kennungen passen nicht: …)\"), ebenso wenn keine Zeile die Adresse hat.\n"
    "Die Station eines Telegramms ist die seines Schlüssels; der Kopf ist nicht signiert. Nennt der\n"
    "Kopf eine andere Kennung als die Zeile des Schlüssels, ist das eine Auffälligkeit (\"Kennung im\n"
    "Kopf „…“, Schlüssel von „…“\"); bei einem eingegebenen Schlüssel oder einer Zeile ohne Kennung\n"
    "gilt die Kennung im Kopf.";

// This sentence also appears word for word in kKeyRegisterHelp, so a change to one wording must be
// made in both.
const char* const kFalschMeaning = "FALSCH heißt: ein Schlüssel dieser Station passt nicht.";
// Also repeated verbatim inside kKeyRegisterHelp, on a single help line, so keep the two texts
// alike.
const char* const kStationMeaning = "Die Station eines Telegramms ist die seines Schlüssels; der Kopf ist nicht signiert.";
// Two lines joined by a line feed and ending without one; the unsigned header fields it lists are
// those that StationRemark treats as hints only.
const char* const kSignatureCoverage =
    "Die Signatur deckt nur die Nutzdaten (die Datensätze) des Telegramms. Empfänger, Absender,\n"
    "Absender-Kennung, Datum und Schlüsselversion im Kopf sind nicht signiert, sondern nur Hinweise.";

}  // namespace ravelin
