// SPDX-License-Identifier: Apache-2.0
// The desktop program's command line: "ravelin [TELEGRAMM [SCHLÜSSELDATEI]]".
// Qt's own options (-platform, -style, …) are not handed to Qt; like any
// other option they are ignored, with a note on the standard error.
#pragma once

#include <QString>
#include <QStringList>

namespace ravelin::forms {

struct StartRequest {
  enum class Kind { Run, Help, Version, Error };
  Kind kind = Kind::Run;
  QString telegram;            // empty: none named
  QString keyFile;             // empty: none named
  QStringList ignoredOptions;  // options the program does not know, in order
  QString error;               // for Kind::Error: what is wrong, in German
};

// Reads the arguments behind the program's name. "--help"/"-h" and
// "--version" win over everything else; "--" ends the options, so that a
// file name may begin with "-"; more than two files are an error. The file
// names come back as given.
StartRequest ParseCommandLine(const QStringList& arguments);

// The text of "ravelin --help".
QString UsageText();

}  // namespace ravelin::forms
