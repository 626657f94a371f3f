// SPDX-License-Identifier: Apache-2.0
// The MIME type a file manager gives a telegram: application/x-dsfg-telegram
// for *.dsfg in any case, "DSfG-Telegramm", with Ravelin's icon; read by Qt's
// MIME database from the installed package alone.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "GuiTestSupport.h"

class MimeTypeTest : public QObject {
  Q_OBJECT

 private slots:
  void telegramsAreKnownInAnyCase_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"b.DSfG", "b.dsfg", "B.DSFG", "Zähler Nord.DsFg"}) QTest::newRow(name) << name;
  }
  void telegramsAreKnownInAnyCase() {
    QFETCH(QString, name);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QCOMPARE(type.name(), QStringLiteral("application/x-dsfg-telegram"));
  }

  void typeHasItsCommentAndIcon() {
    const QMimeType type = QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-dsfg-telegram"));
    QVERIFY(type.isValid());
    QCOMPARE(type.comment(), QStringLiteral("DSfG-Telegramm"));
    QCOMPARE(type.iconName(), QStringLiteral("application-x-dsfg-telegram"));
    QCOMPARE(type.globPatterns(), QStringList{QStringLiteral("*.dsfg")});
  }

  void otherFilesAreNotTelegrams() {
    QVERIFY(QMimeDatabase().mimeTypeForFile(QStringLiteral("keys.csv"), QMimeDatabase::MatchExtension).name() !=
            QLatin1String("application/x-dsfg-telegram"));
    QVERIFY(QMimeDatabase().mimeTypeForFile(QStringLiteral("b.dsfg.txt"), QMimeDatabase::MatchExtension).name() !=
            QLatin1String("application/x-dsfg-telegram"));
  }
};

// The MIME package alone, laid out as installed, is the only data folder Qt
// sees; the database is built from it as update-mime-database builds it.
int main(int argc, char** argv) {
  QTemporaryDir share;
  if (!share.isValid() || !QDir(share.path()).mkpath(QStringLiteral("mime/packages")) ||
      !QFile::copy(QStringLiteral(RAVELIN_MIME_PACKAGE), share.filePath(QStringLiteral("mime/packages/ravelin.xml"))))
    qFatal("cannot lay out the MIME package");
  const QByteArray update = "update-mime-database '" + QFile::encodeName(share.filePath(QStringLiteral("mime"))) + "'";
  if (std::system(update.constData()) != 0) qFatal("update-mime-database failed (Debian package shared-mime-info)");
  qputenv("XDG_DATA_DIRS", QFile::encodeName(share.path()));
  MimeTypeTest tests;
  return ravelin::forms::testing::RunGuiTests(tests, argc, argv);
}

#include "MimeTypeTest.moc"
