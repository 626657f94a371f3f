// SPDX-License-Identifier: Apache-2.0
// The commands of the main window: open a telegram, read a key file, check
// the signature, show the other windows. Each catches its own errors, writes
// the status line first and then shows the message box.
#include <cstdint>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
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
#include "forms/ScreenFit.h"
#include "forms/Settings.h"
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
const QString kCheckCaption = QStringLiteral("Überprüfung der Signatur");

QString MessageText(const MessageError& error) { return Text(error.text()); }

QString OnOneLine(const std::string& text) { return Text(OneLine(text)); }

// The bytes a key field hands to the check: what the user sees, one byte per
// character in Windows-1252's Latin-1 range. A character outside it becomes
// "?", which the check then reports as a bad hexadecimal digit.
std::string KeyBytes(const QLineEdit* field) { return field->text().toLatin1().toStdString(); }

// The wait cursor while a telegram is read and shown; it goes before any
// message box comes up.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { Done(); }
  void Done() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
  }

 private:
  bool active_ = true;
};

}  // namespace

void TFrmMain::DSfG_OeffnenClick() {
  const std::optional<QString> path =
      dialogs_.OpenFile(this, kOpenDSfGTitle, DSfGFileFilter(), TelegramDialogStart());
  if (!path) return;
  RememberTelegramFolder(*path);
  OpenTelegramFile(*path);
}

void TFrmMain::OpenTelegramFile(const QString& path, FileOrigin origin) {
  // A record tells of the telegram and key of its check: opening ends it.
  lastCheck_.reset();
  for (QLineEdit* field : {Ed_Telegramm_Empfaenger, Ed_Telegramm_Absender, Ed_Telegramm_AbsenderKennung,
                           Ed_Telegramm_Sign_Version, Ed_Telegramm_Sign_Datum, Ed_Telegramm_Sign_Zeit,
                           static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil1),
                           static_cast<QLineEdit*>(Ed_Telegramm_Sign_Teil2)})
    field->clear();
  // The data window lets go of the rows before the document replaces them.
  if (DSfG_Nutzdaten) DSfG_Nutzdaten->SetTable(UserDataView());
  checkedVerdict_ = Verdict::NotChecked;
  BusyCursor busy;
  std::optional<std::string> failure;
  try {
    document_.OpenTelegram(LocalPath(path), origin);
  } catch (const MessageError& error) {
    failure = error.text();
  }
  if (!failure) {
    if (DSfG_Nutzdaten) {
      DSfG_Nutzdaten->SetTable(document_.Rows());
      const TelegramView view = MakeView(document_.Info());
      DSfG_Nutzdaten->SetTelegram(path, Text(view.sender), Text(view.identification));
    }
    busy.Done();
    ShowTelegram();
    ShowKeys();
    ShowEnabledStates();
    SetStatus(QStringLiteral("DSfG-Telegramm aus Datei <%1> geöffnet").arg(path));
    RememberTelegram(path);
    return;
  }
  busy.Done();
  SetStatus(OnOneLine(*failure));
  dialogs_.Message(this, kOpenDSfGCaption, Text(*failure));
  ShowKeys();
  ShowEnabledStates();
  ForgetTelegram(path);
}

void TFrmMain::ShowTelegram() {
  const TelegramView view = MakeView(document_.Info());
  Ed_Telegramm_Empfaenger->setText(Text(view.receiver));
  Ed_Telegramm_Absender->setText(Text(view.sender));
  Ed_Telegramm_AbsenderKennung->setText(Text(view.identification));
  Ed_Telegramm_Sign_Version->setText(Text(view.keyVersion));
  Ed_Telegramm_Sign_Datum->setText(Text(view.date));
  Ed_Telegramm_Sign_Zeit->setText(Text(view.time));
  Ed_Telegramm_Sign_Teil1->setText(Text(view.r));
  Ed_Telegramm_Sign_Teil2->setText(Text(view.s));
}

// Fields that already hold the document's keys keep their text (and their
// cursor); the check then takes the keys as the fields hold them.
void TFrmMain::ShowKeys() {
  showingKeys_ = true;
  if (KeyBytes(Ed_PublicKey_X) != document_.KeyX() || KeyBytes(Ed_PublicKey_Y) != document_.KeyY()) {
    // Both decoded first: the fields show the key file's bytes as text.
    const QString keyX = FromFile(document_.KeyX());
    const QString keyY = FromFile(document_.KeyY());
    Ed_PublicKey_X->setText(keyX);
    Ed_PublicKey_Y->setText(keyY);
  }
  showingKeys_ = false;
  document_.SetKeys(KeyBytes(Ed_PublicKey_X), KeyBytes(Ed_PublicKey_Y));
}

// What the user types goes to the document, whose rule enables the check
// once both key parts are complete.
void TFrmMain::CheckKeys() {
  if (showingKeys_) return;
  document_.SetKeys(KeyBytes(Ed_PublicKey_X), KeyBytes(Ed_PublicKey_Y));
  ShowEnabledStates();
}

void TFrmMain::ShowEnabledStates() {
  const EnabledStates enabled = document_.Enabled();
  SchluesselDateiOeffnen->setEnabled(enabled.openKeyFile);
  DSfG_Daten_anzeigen->setEnabled(enabled.showData);
  SetKeyEntryEnabled(enabled.keyEntry);
  SetCheckEnabled(enabled.check);
  Protokoll_speichern->setEnabled(lastCheck_ != nullptr);
}

void TFrmMain::SchluesselDateiOeffnenClick() {
  try {
    document_.RequireTelegram();
  } catch (const MessageError& error) {
    ReportKeyFileFailure(error);
    return;
  }
  const std::optional<QString> path = dialogs_.OpenFile(this, kOpenKeysTitle, KeyFileFilter(), KeyDialogStart());
  if (!path) return;
  OpenKeyFile(*path);
}

void TFrmMain::OpenKeyFile(const QString& path, FileOrigin origin) {
  try {
    document_.OpenKeyFile(LocalPath(path), origin);
  } catch (const KeyFileUnreadable&) {
    // The status line and the box word this failure differently, as users know them.
    ShowKeys();
    ShowEnabledStates();
    SetStatus(kOpenKeyFileFailed);
    dialogs_.Message(this, kOpenKeysCaption, kOpenKeyFileFailedBox);
    return;
  } catch (const MessageError& error) {
    ReportKeyFileFailure(error);
    return;
  }
  ShowKeys();
  ShowEnabledStates();
  SetStatus(QStringLiteral("Schlüssel-Datei <%1> geöffnet").arg(path));
  RememberKeyFile(path);
}

void TFrmMain::ReportKeyFileFailure(const MessageError& error) {
  ShowKeys();
  ShowEnabledStates();
  SetStatus(MessageText(error));
  dialogs_.Message(this, kOpenKeysCaption, MessageText(error));
}

void TFrmMain::Bt_CheckSignaturClick() {
  const Finding finding = document_.Verify();
  checkedVerdict_ = finding.verdict;
  checkedX_ = document_.KeyX();
  checkedY_ = document_.KeyY();
  // A header that names another station than the key's line is told behind the verdict.
  SetStatus(OnOneLine(WithRemark(finding.message, document_.Remark(finding))));
  // What the record of this check needs, taken now: the key fields may change after it.
  auto check = std::make_unique<SingleCheck>();
  check->path = LocalPath(TelegrammPfad);
  check->bytes = document_.Text();
  check->info = document_.Info();
  check->records = document_.Rows().size();
  check->finding = finding;
  check->station = document_.Station();
  check->keyFromFile = document_.IsSchluesselAusDatei();
  check->keyPath = document_.KeyFilePath();
  check->keyFileBytes = document_.KeyFileText();
  check->x = document_.KeyX();
  check->y = document_.KeyY();
  checkedAt_ = std::time(nullptr);
  lastCheck_ = std::move(check);
  Protokoll_speichern->setEnabled(true);
  dialogs_.Message(this, kCheckCaption, Text(finding.message));
}

CheckedTelegram TFrmMain::CheckedOpenTelegram() const {
  CheckedTelegram telegram;
  telegram.path = LocalPath(TelegrammPfad);
  const bool sameKeys = checkedX_ == document_.KeyX() && checkedY_ == document_.KeyY();
  telegram.verdict = sameKeys ? checkedVerdict_ : Verdict::NotChecked;
  if (!document_.IsTelegrammGeladen()) return telegram;
  try {
    telegram.rows = TelegramRows(document_.Text(), document_.Where().NutzdatenStart);
    telegram.read = true;
    telegram.address = document_.Info().Absender;
    telegram.identification = document_.Info().AbsenderKennung.value_or(std::string());
    // An intact telegram's values belong to the station of its key, as in a batch.
    const std::optional<KeyStation> station = document_.Station();
    if (telegram.verdict == Verdict::Intact && station) {
      telegram.address = station->address;
      telegram.identification = station->identification;
      telegram.remark = document_.Remark({Verdict::Intact, std::string(), Reason::None});
    }
  } catch (const MessageError&) {
    telegram.read = false;
  }
  return telegram;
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
    FitToScreenWhenShown(*FrmBatch);
    FrmBatch->SetMainKeys([this] {
      return TFrmBatch::MainKeys{FromLocalPath(document_.KeyFilePath()), document_.KeyX(), document_.KeyY()};
    });
    FrmBatch->UseSettings(settings_.get());
    connect(FrmBatch, &TFrmBatch::OpenTelegram, this,
            [this](const QString& path, const QByteArray& keyX, const QByteArray& keyY) {
      OpenTelegramFile(path);
      // The key the batch check used goes into the fields, ready for the check here.
      if (document_.IsTelegrammGeladen() && !keyX.isEmpty()) {
        document_.SetKeys(keyX.toStdString(), keyY.toStdString());
        ShowKeys();
        ShowEnabledStates();
      }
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
