// The commands of the main window: open a telegram, read a key file, check
// the signature, show the other windows. Each catches its own errors, writes
// the status line first and then shows the message box.
#include <cstdint>
#include <optional>
#include <string>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ctime>

#include <QDateTime>
#include <QDir>

#include "core/OutputTarget.h"
#include "forms/BatchExport.h"
#include "forms/BlockCutCopyEdit.h"
#include "forms/ReportPdf.h"
#include "record/ProgramIdentity.h"
#include "record/Report.h"
#include "record/SingleRecord.h"
#include "forms/FBatch.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/FRavelin.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"
#include "forms/QtConvert.h"
#include "forms/Settings.h"
#include "forms/UiDialogs.h"
#include "check/Check.h"
#include "check/Keys.h"
#include "check/Messages.h"
#include "check/TelegramFile.h"
#include "check/View.h"
#include "core/MessageError.h"
#include "core/Text.h"

namespace ravelin::forms {

namespace {

const QString kOpenDSfGTitle = QStringLiteral("DSfG-Datei öffnen");
const QString kOpenDSfGCaption = QStringLiteral("DSfG-Telegramm öffnen");

const QString kOpenKeysTitle = QStringLiteral("Schlüssel-Datei öffnen");
const QString kOpenKeysCaption = QStringLiteral("Schlüssel-Datei öffnen");
const char* const kNoTelegramYet = "Es liegt noch kein DSfG-Telegramm vor, bitte erst DSfG-Telegramm öffnen";

const QString kCheckCaption = QStringLiteral("Überprüfung der Signatur");

QString MessageText(const MessageError& error) { return Text(error.text()); }

QString OnOneLine(const std::string& text) { return Text(OneLine(text)); }

// The bytes a key field hands to the check: what the user sees, one byte per
// character in Windows-1252's Latin-1 range. A character outside it becomes
// "?", which the check then reports as a bad hexadecimal digit.
std::string KeyBytes(const QLineEdit* field) { return field->text().toLatin1().toStdString(); }

}  // namespace

void TFrmMain::DSfG_OeffnenClick() {
  const std::optional<QString> path =
      dialogs_.OpenFile(this, kOpenDSfGTitle, DSfGFileFilter(), TelegramDialogStart());
  if (!path) return;
  RememberTelegramFolder(*path);
  OpenTelegramFile(*path);
}

void TFrmMain::OpenTelegramFile(const QString& path, FileOrigin origin) {
  // The previous telegram's sender, identification and receiver decide below
  // whether the keys entered for it stay.
  lastCheck_.reset();
  Protokoll_speichern->setEnabled(false);
  const char previousAbsender = TelegrammInfo.Absender;
  const char previousEmpfaenger = TelegrammInfo.Empfaenger;
  const std::string previousKennung = TelegrammInfo.AbsenderKennung.value_or(std::string());
  try {
    for (QLineEdit* field : {Ed_Telegramm_Empfaenger, Ed_Telegramm_Absender, Ed_Telegramm_AbsenderKennung,
                             Ed_Telegramm_Sign_Version, Ed_Telegramm_Sign_Datum, Ed_Telegramm_Sign_Zeit,
                             static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil1),
                             static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil2)})
      field->clear();

    ReadTelegramFile(LocalPath(path), origin, TelegrammText, TelegrammInfo, Nutzdaten, NutzdatenTabelle);
    if (DSfG_Nutzdaten) DSfG_Nutzdaten->SetTable(NutzdatenTabelle);

    TelegrammGeladen = true;
    SchluesselDateiOeffnen->setEnabled(true);
    DSfG_Daten_anzeigen->setEnabled(true);
    SetKeyEntryEnabled(true);
    SetStatus(QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));
    RememberTelegram(path);

    const bool senderUnchanged = TelegrammInfo.Absender == previousAbsender &&
                                 TelegrammInfo.AbsenderKennung.value_or(std::string()) == previousKennung &&
                                 TelegrammInfo.Empfaenger == previousEmpfaenger;

    const TelegramView view = MakeView(TelegrammInfo);
    Ed_Telegramm_Empfaenger->setText(Text(view.receiver));
    Ed_Telegramm_Absender->setText(Text(view.sender));
    Ed_Telegramm_AbsenderKennung->setText(Text(view.identification));
    Ed_Telegramm_Sign_Version->setText(Text(view.keyVersion));
    Ed_Telegramm_Sign_Datum->setText(Text(view.date));
    Ed_Telegramm_Sign_Zeit->setText(Text(view.time));
    Ed_Telegramm_Sign_Teil1->setText(Text(view.r));
    Ed_Telegramm_Sign_Teil2->setText(Text(view.s));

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
    SetStatus(OnOneLine(error.text()));
    dialogs_.Message(this, kOpenDSfGCaption, MessageText(error));
    ResetAfterFailedOpen();
    ForgetTelegram(path);
  } catch (...) {
    SetStatus(kOpenTelegramFailed);
    dialogs_.Message(this, kOpenDSfGCaption, kOpenTelegramFailed);
    ResetAfterFailedOpen();
    ForgetTelegram(path);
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
  if (!TelegrammGeladen) {
    ReportKeyFileFailure(MessageError(kNoTelegramYet));
    return;
  }
  const std::optional<QString> path = dialogs_.OpenFile(this, kOpenKeysTitle, KeyFileFilter(), KeyDialogStart());
  if (!path) return;
  OpenKeyFile(*path);
}

void TFrmMain::OpenKeyFile(const QString& path, FileOrigin origin) {
  try {
    if (!TelegrammGeladen) throw MessageError(kNoTelegramYet);
    ReadKeyFile(LocalPath(path), origin, SchluesselDateiText, SchluesselTabelle);
    const KeyTexts entry = ChooseKey(SchluesselTabelle, TelegrammInfo.Absender);
    // Copied first: setting a field runs CheckKeys, which must not see a half-set key.
    const QString keyX = FromFile(entry.x);
    const QString keyY = FromFile(entry.y);
    Ed_PublicKey_X->setText(keyX);
    Ed_PublicKey_Y->setText(keyY);

    SchluesselAusDatei = true;
    SchluesselDateiPfad = path;
    SetCheckEnabled(true);
    SetStatus(QStringLiteral("Schlüssel-Datei <%1> geöffnet").arg(path));
    RememberKeyFile(path);
  } catch (const KeyFileUnreadable&) {
    // The status line and the box word this failure differently, as users know them.
    ResetAfterFailedKeyFile();
    SetStatus(kOpenKeyFileFailed);
    dialogs_.Message(this, kOpenKeysCaption, kOpenKeyFileFailedBox);
  } catch (const MessageError& error) {
    ReportKeyFileFailure(error);
  } catch (...) {
    ResetAfterFailedKeyFile();
    SetStatus(kOpenKeyFileFailed);
    dialogs_.Message(this, kOpenKeysCaption, kOpenKeyFileFailedBox);
  }
}

void TFrmMain::ReportKeyFileFailure(const MessageError& error) {
  ResetAfterFailedKeyFile();
  SetStatus(MessageText(error));
  dialogs_.Message(this, kOpenKeysCaption, MessageText(error));
}

void TFrmMain::ResetAfterFailedKeyFile() {
  SchluesselAusDatei = false;
  SchluesselDateiPfad.clear();
  SetCheckEnabled(false);
  Ed_PublicKey_X->clear();
  Ed_PublicKey_Y->clear();
}

void TFrmMain::Bt_CheckSignaturClick() {
  const Finding finding =
      VerifyTelegram(workspaces_, TelegrammText, TelegrammInfo, Nutzdaten, KeyBytes(Ed_PublicKey_X), KeyBytes(Ed_PublicKey_Y));
  SetStatus(OnOneLine(finding.message));
  // What the record of this check needs, taken now: the key fields may change after it.
  auto check = std::make_unique<SingleCheck>();
  check->path = LocalPath(TelegrammPfad);
  check->bytes = TelegrammText;
  check->info = TelegrammInfo;
  check->records = NutzdatenTabelle.size();
  check->finding = finding;
  check->keyFromFile = SchluesselAusDatei;
  check->keyPath = LocalPath(SchluesselDateiPfad);
  check->keyFileBytes = SchluesselDateiText;
  check->x = KeyBytes(Ed_PublicKey_X);
  check->y = KeyBytes(Ed_PublicKey_Y);
  checkedAt_ = std::time(nullptr);
  lastCheck_ = std::move(check);
  Protokoll_speichern->setEnabled(true);
  dialogs_.Message(this, kCheckCaption, Text(finding.message));
}

void TFrmMain::Protokoll_speichernClick() {
  if (!lastCheck_) return;
  const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(checkedAt_));
  const QString name = QFileInfo(TelegrammPfad).completeBaseName() + when.toString(QStringLiteral("_yyyy-MM-dd_HHmm")) +
                       QStringLiteral(".pdf");
  const std::optional<QString> path = dialogs_.SaveFile(
      this, QStringLiteral("Prüfprotokoll speichern"), QStringLiteral("PDF-Dokument|*.pdf|HTML-Seite|*.html"),
      QFileInfo(TelegrammPfad).dir().filePath(name));
  if (!path) return;
  std::vector<std::string> inputs = {lastCheck_->path};
  if (lastCheck_->keyFromFile) inputs.push_back(lastCheck_->keyPath);
  if (const std::optional<std::string> refusal = OutputPathRefusal(LocalPath(*path), inputs)) {
    dialogs_.Message(this, QStringLiteral("Prüfprotokoll speichern"), QStringLiteral("Nicht gespeichert: %1").arg(Text(*refusal)));
    return;
  }
  const ReportDocument document =
      SingleTelegramReport(*lastCheck_, CheckTimeText(checkedAt_), ProgramIdentity(LocalPath(programFile_)),
                           ProgramSha256(LocalPath(programFile_)));
  const bool html = path->endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                    path->endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
  const bool ok = html ? SaveBytes(*path, ReportHtml(document)) : SaveReportPdf(*path, document);
  if (ok)
    SetStatus(QStringLiteral("Prüfprotokoll <%1> gespeichert").arg(*path));
  else
    dialogs_.Message(this, QStringLiteral("Prüfprotokoll speichern"),
                     QStringLiteral("Die Datei <%1> konnte nicht gespeichert werden.").arg(*path));
}

void TFrmMain::Menu_Signatur_pruefenClick() { Bt_CheckSignatur->click(); }

void TFrmMain::DSfG_Daten_anzeigenClick() {
  if (DSfG_Nutzdaten) DSfG_Nutzdaten->exec();
}

void TFrmMain::Info1Click() {
  if (FrmInfo) FrmInfo->exec();
}

void TFrmMain::Bt_HilfeClick() {
  if (FHilfe) FHilfe->ShowBeside(*this);
}

void TFrmMain::Mehrere_pruefenClick() { ShowBatchWindow(); }

void TFrmMain::ShowBatchWindow(const QStringList& paths) {
  if (!FrmBatch) {
    FrmBatch = new TFrmBatch(dialogs_, programFile_, this);
    FrmBatch->SetSettings(settings_.get());
    FrmBatch->SetMainKeys([this] {
      return TFrmBatch::MainKeys{SchluesselDateiPfad, KeyBytes(Ed_PublicKey_X), KeyBytes(Ed_PublicKey_Y)};
    });
    connect(FrmBatch, &TFrmBatch::OpenTelegram, this, [this](const QString& path) {
      OpenTelegramFile(path);
      raise();
      activateWindow();
    });
  }
  FrmBatch->show();
  FrmBatch->raise();
  FrmBatch->activateWindow();
  if (!paths.isEmpty()) FrmBatch->AddInputs(paths);
}

}  // namespace ravelin::forms
