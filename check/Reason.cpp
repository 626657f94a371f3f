// SPDX-License-Identifier: Apache-2.0
#include "check/Reason.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "telegram/Telegram.h"

namespace ravelin {

const char* ReasonText(Reason reason) {
  switch (reason) {
    case Reason::None: return "";
    case Reason::NotDsfg: return "keine DSfG-Datei";
    case Reason::EmptyFile: return "Datei leer";
    case Reason::EndUnreadable: return "Telegrammende unlesbar (unvollständig oder Zeichen hinter dem BCC)";
    case Reason::BlockCheck: return "Blockprüfzeichen falsch (Telegramm beschädigt)";
    case Reason::NotArchiveAnswer: return "keine Antwort auf eine Archivabfrage";
    case Reason::NotSigned: return "nicht signiert";
    case Reason::SignatureFaulty: return "Signatur unlesbar";
    case Reason::TelegramUnreadable: return "Telegramm unlesbar";
    case Reason::WrongKeyOrChanged: return "falscher Schlüssel oder verändert";
    case Reason::NoKey: return "kein Schlüssel";
    case Reason::KeyFaulty: return "Schlüssel fehlerhaft";
    case Reason::CheckFailed: return "Prüfung gescheitert";
    case Reason::Folder: return "Ordner";
    case Reason::NotRegular: return "keine reguläre Datei";
    case Reason::NoPermission: return "keine Berechtigung";
    case Reason::TooLarge: return "zu groß";
    case Reason::NotFound: return "nicht gefunden";
    case Reason::ReadError: return "Lesefehler";
    case Reason::Cancelled: return "abgebrochen";
  }
  return "";
}

Reason UnreadableReason(const std::string& path, FileOrigin origin) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno == EACCES ? Reason::NoPermission : Reason::NotFound;
  if (S_ISDIR(info.st_mode)) return Reason::Folder;
  const bool acceptedFifo = S_ISFIFO(info.st_mode) && origin == FileOrigin::Named;
  if (!S_ISREG(info.st_mode) && !acceptedFifo) return Reason::NotRegular;
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) return Reason::TooLarge;
  if (access(path.c_str(), R_OK) != 0 && errno == EACCES) return Reason::NoPermission;
  return Reason::ReadError;
}

Reason ReaderReason(const std::string& message, std::size_t fileBytes) {
  switch (ReadFaultOf(message)) {
    case ReadFault::NoStart: return fileBytes == 0 ? Reason::EmptyFile : Reason::NotDsfg;
    case ReadFault::EndUnreadable: return Reason::EndUnreadable;
    case ReadFault::BlockCheck: return Reason::BlockCheck;
    case ReadFault::NotArchiveAnswer: return Reason::NotArchiveAnswer;
    case ReadFault::NotSigned: return Reason::NotSigned;
    case ReadFault::SignatureFormat: return Reason::SignatureFaulty;
    case ReadFault::Other: break;
  }
  return Reason::TelegramUnreadable;
}

}  // namespace ravelin
