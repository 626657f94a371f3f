// SPDX-License-Identifier: Apache-2.0
#include "check/Reason.h"

#include "core/FileSystem.h"
#include "telegram/Telegram.h"

namespace ravelin {

// Every enumerator has its own case; the return after the switch covers only values outside the
// enumeration.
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

// The checks run in a fixed order: missing, denied, folder, then kind, so a folder is reported as
// Folder rather than NotRegular.
Reason UnreadableReason(const std::string& path, FileOrigin origin) {
  const FileFacts facts = FactsOf(path);
  if (facts.kind == FileKind::Missing) return Reason::NotFound;
  if (facts.kind == FileKind::Denied) return Reason::NoPermission;
  if (facts.kind == FileKind::Folder) return Reason::Folder;
  // A FIFO is accepted only for FileOrigin::Named; a chosen FIFO, a device or a socket all become
  // NotRegular.
  const bool acceptedFifo = facts.kind == FileKind::Fifo && origin == FileOrigin::Named;
  if (facts.kind != FileKind::Regular && !acceptedFifo) return Reason::NotRegular;
  // The size limit applies only to regular files, since a FIFO has no meaningful size.
  if (facts.kind == FileKind::Regular && facts.size > kMaxFileBytes) return Reason::TooLarge;
  // Permission is tested last; ReadError is the fallback when no fact explains the failure.
  if (!MayRead(path)) return Reason::NoPermission;
  return Reason::ReadError;
}

Reason ReaderReason(const std::string& message, std::size_t fileBytes) {
  switch (ReadFaultOf(message)) {
    // The same missing start means "Datei leer" for 0 bytes and "keine DSfG-Datei" otherwise.
    case ReadFault::NoStart: return fileBytes == 0 ? Reason::EmptyFile : Reason::NotDsfg;
    case ReadFault::EndUnreadable: return Reason::EndUnreadable;
    case ReadFault::BlockCheck: return Reason::BlockCheck;
    case ReadFault::NotArchiveAnswer: return Reason::NotArchiveAnswer;
    case ReadFault::NotSigned: return Reason::NotSigned;
    case ReadFault::SignatureFormat: return Reason::SignatureFaulty;
    case ReadFault::Other: break;
  }
  // ReadFault::Other, like any value outside the switch, falls through to TelegramUnreadable.
  return Reason::TelegramUnreadable;
}

}  // namespace ravelin
