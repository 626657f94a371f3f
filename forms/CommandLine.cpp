// SPDX-License-Identifier: Apache-2.0
#include "forms/CommandLine.h"

namespace ravelin::forms {

// Arguments are read in order. "--" ends option parsing, and help or version returns at once with
// everything after it ignored. Any other argument starting with a dash is collected as ignored,
// except a lone "-", which counts as a file. For example, [-x, a, --, -h] ignores -x and takes a
// as the telegram and -h as the key file.
StartRequest ParseCommandLine(const QStringList& arguments) {
  StartRequest request;
  QStringList files;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
      request.kind = StartRequest::Kind::Help;
      return request;
    } else if (!optionsEnded && argument == QLatin1String("--version")) {
      request.kind = StartRequest::Kind::Version;
      return request;
    } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
      request.ignoredOptions << argument;
    } else {
      files << argument;
    }
  }
  // More than two files is an error, and neither file is set in that case.
  if (files.size() > 2) {
    request.kind = StartRequest::Kind::Error;
    request.error = QStringLiteral("zu viele Dateien: höchstens ein Telegramm und eine Schlüssel-Datei");
    return request;
  }
  if (!files.isEmpty()) request.telegram = files[0];
  if (files.size() > 1) request.keyFile = files[1];
  return request;
}

// The text lists the same options that ParseCommandLine recognises.
QString UsageText() {
  return QStringLiteral(
      "Aufruf: ravelin [TELEGRAMM [SCHLÜSSELDATEI]]\n"
      "Prüft die Signatur signierter DSfG-Telegramme.\n"
      "\n"
      "  TELEGRAMM       wird beim Start geöffnet wie mit \"DSfG-Telegramm öffnen\"\n"
      "  SCHLÜSSELDATEI  wird danach gelesen wie mit \"Schlüssel-Datei öffnen\",\n"
      "                  wenn das Telegramm geöffnet werden konnte\n"
      "  -h, --help      diese Hilfe zeigen und beenden\n"
      "  --version       Version zeigen und beenden\n");
}

}  // namespace ravelin::forms
