// SPDX-License-Identifier: Apache-2.0
// Every window's mnemonics are unique: among the controls a window shows at
// once (each page of a tab widget in turn, with the controls around it and
// the titles of its menu bar), and the items of each of its menus. A mnemonic
// taken twice reaches only one of its controls (Alt+M was both "Be&merkung"
// and "Als HT&ML speichern…" in the batch window).
#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "forms/FBatch.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/F_Hilfe.h"
#include "forms/F_Info.h"

using namespace ravelin::forms;
using namespace ravelin::forms::testing;

namespace {

// The mnemonic keys of texts, each with the texts that claim it.
class Claims {
 public:
  void Add(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) claims_[key.toString()] << text;
  }
  // Every key claimed twice or more, with its texts; empty when all are unique.
  QStringList Clashes() const {
    QStringList clashes;
    for (auto it = claims_.cbegin(); it != claims_.cend(); ++it)
      if (it.value().size() > 1) clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(" | "));
    return clashes;
  }
  int Count() const { return static_cast<int>(claims_.size()); }

 private:
  QMap<QString, QStringList> claims_;
};

// The controls of `window` shown now, with their mnemonics: buttons, check
// and radio boxes, labels with a buddy, group boxes and tabs, and the titles
// of its menu bar, which take their Alt keys from the same keyboard.
Claims ShownControls(QWidget& window) {
  Claims claims;
  for (QMenuBar* bar : window.findChildren<QMenuBar*>())
    for (QAction* action : bar->actions()) claims.Add(action->text());
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) claims.Add(button->text());
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) claims.Add(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) claims.Add(group->title());
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) claims.Add(tabs->tabText(i));
  }
  return claims;
}

// Each arrangement the window can show: its tab widgets' pages in turn.
QStringList ClashesOf(QWidget& window, int& checked) {
  QStringList clashes;
  window.show();
  QList<QTabWidget*> tabs = window.findChildren<QTabWidget*>();
  const auto look = [&](const QString& where) {
    const Claims claims = ShownControls(window);
    checked += claims.Count();
    for (const QString& clash : claims.Clashes()) clashes << where + QStringLiteral(": ") + clash;
  };
  look(QStringLiteral("first page"));
  for (QTabWidget* tab : tabs)
    for (int page = 0; page < tab->count(); ++page) {
      tab->setCurrentIndex(page);
      look(tab->objectName() + QLatin1Char('/') + tab->tabText(page));
    }
  // Each menu's items among themselves, submenus too.
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    Claims items;
    for (QAction* item : menu->actions()) items.Add(item->text());
    checked += items.Count();
    for (const QString& clash : items.Clashes()) clashes << menu->title() + QStringLiteral(": ") + clash;
  }
  window.hide();
  return clashes;
}

}  // namespace

class MnemonicTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowsMnemonicsAreUnique_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("least");  // mnemonics the walk must have met, so that it cannot pass by looking at nothing
    QTest::newRow("main") << "main" << 8;
    QTest::newRow("batch") << "batch" << 20;
    QTest::newRow("data") << "data" << 1;
    QTest::newRow("info") << "info" << 0;
    QTest::newRow("help") << "help" << 0;
  }
  void everyWindowsMnemonicsAreUnique() {
    QFETCH(QString, window);
    QFETCH(int, least);
    Harness h;
    QWidget* shown = nullptr;
    if (window == QLatin1String("main")) shown = &h.Main();
    if (window == QLatin1String("batch")) {
      h.Main().ShowBatchWindow();
      shown = h.Main().BatchWindow();
    }
    if (window == QLatin1String("data")) shown = h.windows.DSfG_Nutzdaten;
    if (window == QLatin1String("info")) shown = h.windows.FrmInfo;
    if (window == QLatin1String("help")) shown = h.windows.FHilfe;
    QVERIFY(shown);
    int checked = 0;
    const QStringList clashes = ClashesOf(*shown, checked);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    QVERIFY2(checked >= least, qPrintable(QString::number(checked)));
  }

  // The walk itself finds a clash: the batch window's old pair.
  void aClashIsFound() {
    QWidget window;
    auto* first = new QLabel(QStringLiteral("Be&merkung:"), &window);
    first->setBuddy(new QLineEdit(&window));
    new QPushButton(QStringLiteral("Als HT&ML speichern…"), &window);
    int checked = 0;
    const QStringList clashes = ClashesOf(window, checked);
    QCOMPARE(clashes, QStringList(QStringLiteral("first page: Alt+M: Be&merkung: | Als HT&ML speichern…")));
  }
};

RAVELIN_GUI_TEST_MAIN(MnemonicTest)
#include "MnemonicTest.moc"
