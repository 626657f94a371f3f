// SPDX-License-Identifier: Apache-2.0
// The main window: the telegram view, the key fields, the menu and the status
// line, with the commands behind them. It is a view over one document
// (check/Document), which holds the telegram, the keys and their rules; the
// commands hand every reading and checking to it and only show results.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "check/Document.h"
#include "core/FileBytes.h"
#include "core/MessageError.h"
#include "record/CheckedTelegram.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QShowEvent;

namespace ravelin {
struct SingleCheck;
}

namespace ravelin::forms {

class BlockCutCopyEdit;
class ElidedLabel;
class KeyEdit;
class Settings;
class TDSfG_Nutzdaten;
class TFHilfe;
class TFrmBatch;
class TFrmInfo;
class UiDialogs;

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  // `programFile` is the file whose CRC-32 the title shows: the running
  // program, or another file where a test wants a known checksum.
  // `settingsFile` holds what the window remembers across runs.
  TFrmMain(UiDialogs& dialogs, const QString& programFile, const QString& settingsFile, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // The windows created after this one at start-up; shown by the commands.
  // Takes ownership of `hilfe`, a window without parent.
  void SetWindows(TDSfG_Nutzdaten* nutzdaten, TFrmInfo* info, TFHilfe* hilfe);

  int32_t GetVersionMajor() const { return VersionMajor; }
  int32_t GetVersionMinor() const { return VersionMinor; }
  // The file the title's checksum is taken of (see the constructor).
  const QString& ProgramFile() const { return programFile_; }

  // Read-only views of the document, for the other windows and the tests.
  const ravelin::Document& Dokument() const { return document_; }
  bool IsTelegrammGeladen() const { return document_.IsTelegrammGeladen(); }
  const ravelin::TelegrammInfo& Info() const { return document_.Info(); }
  UserDataView UserDataRows() const { return document_.Rows(); }
  int SchluesselAnzahl() const { return static_cast<int>(document_.Keys().size()); }
  bool IsSchluesselAusDatei() const { return document_.IsSchluesselAusDatei(); }
  // The open telegram as the values export reads it, with the verdict of the
  // last check when it was made with the keys as they stand, else
  // Verdict::NotChecked; not read when no telegram is open.
  CheckedTelegram CheckedOpenTelegram() const;

  // Sizes the window to show its whole layout where `available` (a screen's
  // usable area) has room for it, else as large as fits, scrolling the layout.
  void FitToScreen(const QRect& available);

  // Opens the telegram file at `path`: what the open command does once its
  // dialog has returned a file. A drop, the command line and the
  // "Zuletzt geöffnet" menu run it too. A telegram that opens goes to the
  // top of that menu; one that fails leaves it.
  void OpenTelegramFile(const QString& path, FileOrigin origin = FileOrigin::Chosen);

  // Reads the key file at `path` and takes the sender's key from it: what the
  // key-file command does once its dialog has returned a file. A dropped key
  // file and the command line run it too.
  void OpenKeyFile(const QString& path, FileOrigin origin = FileOrigin::Chosen);

  // The files named on the command line ("ravelin [TELEGRAMM [SCHLÜSSELDATEI]]"):
  // the telegram, and the key file only once the telegram has opened. Empty
  // texts stand for files not named.
  void OpenStartFiles(const QString& telegram, const QString& keyFile);

  // Several files or a folder dropped at once: the batch check's input,
  // handed on by BatchRequested to the batch window (ShowBatchWindow).
  void OpenBatch(const QStringList& paths);

  // Shows the batch window (made when first asked for) with `paths`, files
  // and folders, added to its list. Takes what BatchRequested hands on.
  void ShowBatchWindow(const QStringList& paths = QStringList());
  TFrmBatch* BatchWindow() const { return FrmBatch; }

 signals:
  void BatchRequested(const QStringList& paths);

 public slots:
  void DSfG_OeffnenClick();
  void SchluesselDateiOeffnenClick();
  void DSfG_Daten_anzeigenClick();
  void Bt_CheckSignaturClick();
  void Menu_Signatur_pruefenClick();
  void Bt_HilfeClick();
  void Info1Click();
  void Mehrere_pruefenClick();
  // Writes the record of the last check as PDF or HTML, by the file type chosen.
  void Protokoll_speichernClick();
  void beenden1Click();
  void CheckKeys();
  void SetKeyEntryEnabled(bool flag);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateWidgets();
  void CreateActions();
  void CreateMenus();
  void CreateConnections();
  void SetTabOrder();
  void FormCreate();
  void SetInitialEnabledStates();
  void EADR_anpassen(QLineEdit* field);
  void SetCheckEnabled(bool enabled);
  void RestFocusOnHelp();
  void KeyFieldReturnPressed();
  void SetStatus(const QString& text);
  // The document's keys in the key fields, and its enabled states on the
  // commands and fields.
  void ShowKeys();
  void ShowEnabledStates();
  void ShowTelegram();
  void ReportKeyFileFailure(const MessageError& error);

  // What the window remembers across runs (FRavelinFiles.cpp).
  QString TelegramDialogStart() const;
  QString KeyDialogStart() const;
  void RememberTelegramFolder(const QString& path);
  void RememberTelegram(const QString& path);
  void ForgetTelegram(const QString& path);
  void RememberKeyFile(const QString& path);
  void UpdateRecentMenu();

  UiDialogs& dialogs_;
  std::unique_ptr<Settings> settings_;
  const QString programFile_;  // named in the batch check's report
  // The full path of the telegram that is open; empty when none is.
  QString TelegrammPfad;

  // The telegram, the key file and the keys, with their rules.
  ravelin::Document document_;
  // Set while ShowKeys fills the key fields, so that their change is not taken as typing.
  bool showingKeys_ = false;
  // The verdict of the last check of the open telegram and the keys it was made with.
  Verdict checkedVerdict_ = Verdict::NotChecked;
  std::string checkedX_, checkedY_;

  // Set by the constructor from core/Version.h, which only the sources
  // include: it changes with every commit.
  int32_t VersionMajor = 0;
  int32_t VersionMinor = 0;

  // The last check, for its record; none after an open or a change of key.
  std::unique_ptr<SingleCheck> lastCheck_;
  std::time_t checkedAt_ = 0;
  TDSfG_Nutzdaten* DSfG_Nutzdaten = nullptr;
  TFrmInfo* FrmInfo = nullptr;
  std::unique_ptr<TFHilfe> FHilfe;
  TFrmBatch* FrmBatch = nullptr;  // made when first asked for

  // Widgets, by their names in the window's layout.
  QScrollArea* Scroll = nullptr;
  QGroupBox* Grp_Telegramm = nullptr;
  QGroupBox* Grp_Telegramm_allg_Eigenschaften = nullptr;
  QLabel* L_Telegramm_Empfaenger = nullptr;
  QLineEdit* Ed_Telegramm_Empfaenger = nullptr;
  QLabel* L_Telegramm_Absender = nullptr;
  QLineEdit* Ed_Telegramm_Absender = nullptr;
  QLabel* L_Telegramm_AbsenderKennung = nullptr;
  QLineEdit* Ed_Telegramm_AbsenderKennung = nullptr;
  QGroupBox* Grp_Telegramm_Signatur = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* L_Telegramm_Sign_Version = nullptr;
  QLineEdit* Ed_Telegramm_Sign_Version = nullptr;
  QLabel* L_Telegramm_Sign_Datum = nullptr;
  QLineEdit* Ed_Telegramm_Sign_Datum = nullptr;
  QLabel* L_Telegramm_Sign_Zeit = nullptr;
  QLineEdit* Ed_Telegramm_Sign_Zeit = nullptr;
  QLabel* L_Telegramm_Sign_Teil1 = nullptr;
  BlockCutCopyEdit* Ed_Telegramm_Sign_Teil1 = nullptr;
  QLabel* L_Telegramm_Sign_Teil2 = nullptr;
  BlockCutCopyEdit* Ed_Telegramm_Sign_Teil2 = nullptr;
  QGroupBox* Grp_Key = nullptr;
  QLabel* L_PublicKey_X = nullptr;
  KeyEdit* Ed_PublicKey_X = nullptr;
  QLabel* L_PublicKey_Y = nullptr;
  KeyEdit* Ed_PublicKey_Y = nullptr;
  QLabel* L_KeyHinweis = nullptr;  // why a key field does not yet hold a key part
  QPushButton* Bt_CheckSignatur = nullptr;
  QPushButton* Bt_Abbrechen = nullptr;
  QPushButton* Bt_Hilfe = nullptr;
  QFrame* Pl_StatusZeile = nullptr;
  ElidedLabel* L_StatusZeile = nullptr;

  QMenu* Datei1 = nullptr;
  QMenu* Hilfe1 = nullptr;
  QMenu* ZuletztGeoeffnet = nullptr;
  QAction* DSfG_Oeffnen = nullptr;
  QAction* SchluesselDateiOeffnen = nullptr;
  QAction* N3 = nullptr;
  QAction* DSfG_Daten_anzeigen = nullptr;
  QAction* Menu_Signatur_pruefen = nullptr;
  QAction* Mehrere_pruefen = nullptr;
  QAction* Protokoll_speichern = nullptr;
  QAction* N1 = nullptr;
  QAction* beenden1 = nullptr;
  QAction* AllgHilfe1 = nullptr;
  QAction* N2 = nullptr;
  QAction* Info1 = nullptr;
};

// The window title: the program's identity (record/ProgramIdentity.h) of the
// file at `programFile`.
QString ProgramTitle(const QString& programFile);

// The main window's size for a `layout` under a menu bar of `menuHeight`,
// with scroll bars `scrollBar` thick where needed, in `room` (the screen's
// usable area less the window frame): the whole layout where it fits, else
// `room` in the direction that does not fit.
QSize FittedWindowSize(const QSize& layout, int menuHeight, int scrollBar, const QSize& room);

}  // namespace ravelin::forms
