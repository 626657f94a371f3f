// SPDX-License-Identifier: Apache-2.0
#include "check/KeyRegisterHelp.h"

namespace ravelin {

const char* const kKeyRegisterHelp =
    "Schlüssel-Register\n"
    "Es dürfen beliebig viele Schlüssel-Dateien und Schlüssel-Ordner angegeben werden (in einem Ordner\n"
    "seine Dateien *.csv, die der Unterordner nur auf Wunsch). Jede Datei wird für sich gelesen, mit\n"
    "höchstens 40 Schlüsseln; das Register ist ihre Vereinigung in der angegebenen Reihenfolge.\n"
    "\n"
    "Eine Zeile lautet <EADR>;<Absenderkennung>;<Key_x>;<Key_y>;<Version>; - das fünfte Feld, die\n"
    "Schlüsselversion, ist freiwillig: nur Ziffern, Leerzeichen davor und dahinter erlaubt. Dateien ohne\n"
    "fünftes Feld werden gelesen wie bisher; ein fünftes Feld, das keine Zahl ist, lässt die Zeile ohne\n"
    "Version. Die Absenderkennung wählt unter den Zeilen derselben Adresse.\n"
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
    "Schritt 2, dann aus Schritt 1 versucht; ein Ergebnis erst dort trägt einen Hinweis. Passt kein\n"
    "Schlüssel, ist das Ergebnis FALSCH und nennt jeden versuchten Schlüssel. Hat keine Zeile die\n"
    "Adresse des Absenders, ist das Telegramm \"nicht prüfbar\" und wird als ohne Schlüssel gezählt.";

}  // namespace ravelin
