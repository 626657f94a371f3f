// The commands of the main window: open a telegram, read a key file, check
// the signature, show the other windows. Each catches its own errors, writes
// the status line first and then shows the message box.
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "forms/BlockCutCopyEdit.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/FRavelin.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"
#include "forms/UiDialogs.h"
#include "telegram/MessageError.h"
#include "telegram/Text.h"

namespace ravelin::forms {

namespace {

const QString kOpenDSfGTitle = QStringLiteral("DSfG-Datei öffnen");
const QString kOpenDSfGFilter = QStringLiteral("DSfG-Datei|*.DSfG|Alle Dateien|*.*");
const QString kOpenDSfGCaption = QStringLiteral("DSfG-Telegramm öffnen");
const QString kOpenDSfGFailed = QStringLiteral("Fehler beim Öffnen des DSfG-Telegramms");

const QString kOpenKeysTitle = QStringLiteral("Schlüssel-Datei öffnen");
const QString kOpenKeysFilter = QStringLiteral("Comma Separated Values|*.csv|Alle Dateien|*.*");
const QString kOpenKeysCaption = QStringLiteral("Schlüssel-Datei öffnen");
// The status line and the box word this failure differently; both are kept as users know them.
const QString kOpenKeysFailedStatus = QStringLiteral("Fehler beim Öffnen der Schlüssel-Datei");
const QString kOpenKeysFailedBox = QStringLiteral("Fehler beim Öffnen des Schlüssel-Datei");
const char* const kNoTelegramYet = "Es liegt noch kein DSfG-Telegramm vor, bitte erst DSfG-Telegramm öffnen";

const QString kCheckCaption = QStringLiteral("Überprüfung der Signatur");
const QString kCheckIntact = QStringLiteral("Signatur überprüft: DSfG Telegramm unversehrt");
const QString kCheckFailed = QStringLiteral("Unbekannter Fehler bei der Überprüfung der Signatur");

// A file that cannot serve as input: it is no regular file, cannot be read,
// or is too large for the 32-bit lengths of the readers. Carries no message
// text, so each command reports it in its own words.
class UnreadableFile : public std::runtime_error {
 public:
  UnreadableFile() : std::runtime_error("unreadable file") {}
};

// The whole file as bytes; the string keeps a NUL behind them.
std::string ReadFileBytes(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() >= INT32_MAX) throw UnreadableFile();
  std::optional<std::string> bytes = ReadWholeFile(QFile::encodeName(path).toStdString());
  if (!bytes || bytes->size() >= static_cast<std::size_t>(INT32_MAX)) throw UnreadableFile();
  return std::move(*bytes);
}

// Texts from telegram and key files are Windows-1252 bytes; decoded for display only.
QString FromFile(const std::string& bytes) { return QString::fromStdString(Cp1252ToUtf8(bytes)); }

// A bus address letter as a field text; the byte 0 (no sender field) shows nothing.
QString AddressText(char address) { return address == 0 ? QString() : FromFile(std::string(1, address)); }

QString MessageText(const MessageError& error) { return QString::fromStdString(error.text()); }

QString OnOneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// The bytes a key field hands to the check: what the user sees, one byte per
// character in Windows-1252's Latin-1 range. A character outside it becomes
// "?", which the check then reports as a bad hexadecimal digit.
QByteArray KeyBytes(const QLineEdit* field) { return field->text().toLatin1(); }

}  // namespace

void TFrmMain::DSfG_OeffnenClick() {
  const std::optional<QString> path = dialogs_.OpenFile(this, kOpenDSfGTitle, kOpenDSfGFilter);
  if (!path) return;
  OpenTelegramFile(*path);
}

void TFrmMain::OpenTelegramFile(const QString& path) {
  // The previous telegram's sender, identification and receiver decide below
  // whether the keys entered for it stay.
  const char previousAbsender = TelegrammInfo.Absender;
  const char previousEmpfaenger = TelegrammInfo.Empfaenger;
  const std::string previousKennung = TelegrammInfo.AbsenderKennung.value_or(std::string());
  try {
    for (QLineEdit* field : {Ed_Telegramm_Empfaenger, Ed_Telegramm_Absender, Ed_Telegramm_AbsenderKennung,
                             Ed_Telegramm_Sign_Version, Ed_Telegramm_Sign_Datum, Ed_Telegramm_Sign_Zeit,
                             static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil1),
                             static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil2)})
      field->clear();

    TelegrammText.clear();
    TelegrammText = ReadFileBytes(path);
    ReadTelegram(TelegrammText.c_str(), static_cast<int32_t>(TelegrammText.size()), TelegrammInfo, Nutzdaten,
                 NutzdatenTabelle);
    if (DSfG_Nutzdaten) DSfG_Nutzdaten->SetTable(NutzdatenTabelle);

    TelegrammGeladen = true;
    SchluesselDateiOeffnen->setEnabled(true);
    DSfG_Daten_anzeigen->setEnabled(true);
    SetKeyEntryEnabled(true);
    SetStatus(QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));

    const bool senderUnchanged = TelegrammInfo.Absender == previousAbsender &&
                                 TelegrammInfo.AbsenderKennung.value_or(std::string()) == previousKennung &&
                                 TelegrammInfo.Empfaenger == previousEmpfaenger;

    Ed_Telegramm_Empfaenger->setText(AddressText(TelegrammInfo.Empfaenger));
    Ed_Telegramm_Absender->setText(AddressText(TelegrammInfo.Absender));
    Ed_Telegramm_AbsenderKennung->setText(FromFile(TelegrammInfo.AbsenderKennung.value_or(std::string())));
    Ed_Telegramm_Sign_Version->setText(QString::number(TelegrammInfo.Sign_Version));
    Ed_Telegramm_Sign_Datum->setText(QStringLiteral("%1.%2.%3")
                                         .arg(TelegrammInfo.Sign_Tag)
                                         .arg(TelegrammInfo.Sign_Monat)
                                         .arg(TelegrammInfo.Sign_Jahr));
    Ed_Telegramm_Sign_Zeit->setText(QStringLiteral("%1:%2:%3")
                                        .arg(TelegrammInfo.Sign_Stunde)
                                        .arg(TelegrammInfo.Sign_Minute)
                                        .arg(TelegrammInfo.Sign_Sekunde));
    Ed_Telegramm_Sign_Teil1->setText(FromFile(TelegrammInfo.Sign_Teil1));
    Ed_Telegramm_Sign_Teil2->setText(FromFile(TelegrammInfo.Sign_Teil2));

    if (!senderUnchanged) {
      SchluesselTabelle.clear();
      Ed_PublicKey_X->clear();
      Ed_PublicKey_Y->clear();
      SchluesselAusDatei = false;
      SetCheckEnabled(false);
    } else if (SchluesselAusDatei) {
      SetCheckEnabled(true);
    }
    // Sender unchanged with keys the user typed: they stay, and so does the check's state.
  } catch (const MessageError& error) {
    SetStatus(OnOneLine(MessageText(error)));
    dialogs_.Message(this, kOpenDSfGCaption, MessageText(error));
    ResetAfterFailedOpen();
  } catch (...) {
    SetStatus(kOpenDSfGFailed);
    dialogs_.Message(this, kOpenDSfGCaption, kOpenDSfGFailed);
    ResetAfterFailedOpen();
  }
}

void TFrmMain::ResetAfterFailedOpen() {
  TelegrammText.clear();
  TelegrammText.shrink_to_fit();
  Nutzdaten = UserDataLocation();
  TelegrammGeladen = false;
  DSfG_Daten_anzeigen->setEnabled(false);
  SchluesselDateiOeffnen->setEnabled(false);
  SchluesselTabelle.clear();
  Ed_PublicKey_X->clear();
  Ed_PublicKey_Y->clear();
  SchluesselAusDatei = false;
  SetCheckEnabled(false);
  SetKeyEntryEnabled(false);
}

void TFrmMain::SchluesselDateiOeffnenClick() {
  try {
    if (!TelegrammGeladen) throw MessageError(kNoTelegramYet);
    const std::optional<QString> path = dialogs_.OpenFile(this, kOpenKeysTitle, kOpenKeysFilter);
    if (!path) return;

    SchluesselDateiText.clear();
    SchluesselDateiText = ReadFileBytes(*path);
    AnalyseSchluesselDatei(SchluesselDateiText.c_str(), SchluesselTabelle);
    const SchluesselEintrag& entry = AnalyseSchluessel(SchluesselTabelle, TelegrammInfo.Absender);
    // Copied first: setting a field runs CheckKeys, which must not see a half-set key.
    const QString keyX = FromFile(entry.Key_x);
    const QString keyY = FromFile(entry.Key_y);
    Ed_PublicKey_X->setText(keyX);
    Ed_PublicKey_Y->setText(keyY);

    SchluesselAusDatei = true;
    SetCheckEnabled(true);
    SetStatus(QStringLiteral("Schlüssel-Datei <%1> geöffnet").arg(*path));
  } catch (const MessageError& error) {
    ResetAfterFailedKeyFile();
    SetStatus(MessageText(error));
    dialogs_.Message(this, kOpenKeysCaption, MessageText(error));
  } catch (...) {
    ResetAfterFailedKeyFile();
    SetStatus(kOpenKeysFailedStatus);
    dialogs_.Message(this, kOpenKeysCaption, kOpenKeysFailedBox);
  }
}

void TFrmMain::ResetAfterFailedKeyFile() {
  SchluesselAusDatei = false;
  SetCheckEnabled(false);
  Ed_PublicKey_X->clear();
  Ed_PublicKey_Y->clear();
}

void TFrmMain::Bt_CheckSignaturClick() {
  try {
    const QByteArray keyX = KeyBytes(Ed_PublicKey_X);
    const QByteArray keyY = KeyBytes(Ed_PublicKey_Y);
    const auto* userData = reinterpret_cast<const uint8_t*>(TelegrammText.c_str()) + Nutzdaten.NutzdatenStart;
    Signature signature(workspaces_, userData, Nutzdaten.NutzdatenLaenge, TelegrammInfo.Sign_Teil1.c_str(),
                        TelegrammInfo.Sign_Teil2.c_str(), keyX.constData(), keyY.constData());
    signature.Verify();
    SetStatus(kCheckIntact);
    dialogs_.Message(this, kCheckCaption, kCheckIntact);
  } catch (const MessageError& error) {
    SetStatus(OnOneLine(MessageText(error)));
    dialogs_.Message(this, kCheckCaption, MessageText(error));
  } catch (...) {
    SetStatus(kCheckFailed);
    dialogs_.Message(this, kCheckCaption, kCheckFailed);
  }
}

void TFrmMain::Menu_Signatur_pruefenClick() { Bt_CheckSignatur->click(); }

void TFrmMain::DSfG_Daten_anzeigenClick() {
  if (DSfG_Nutzdaten) DSfG_Nutzdaten->exec();
}

void TFrmMain::Info1Click() {
  if (FrmInfo) FrmInfo->exec();
}

void TFrmMain::Bt_HilfeClick() {
  if (!FHilfe) return;
  FHilfe->show();
  FHilfe->raise();
  FHilfe->activateWindow();
}

namespace {

// The one local file of a drag, or none when it carries anything else.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toLocalFile();
}

}  // namespace

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFrmMain::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedFile(event->mimeData());
  if (!path) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Opened once the drop is over, so that a message box does not hold up the
  // program the file came from.
  QTimer::singleShot(0, this, [this, file = *path] { OpenTelegramFile(file); });
}

}  // namespace ravelin::forms
