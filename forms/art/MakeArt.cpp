// SPDX-License-Identifier: Apache-2.0
// Draws the program's pictures once: the window icon in several sizes and the
// info window's logo. Run by hand when the pictures change; the PNG files it
// writes into the given folder are kept in the repository.
#include <cstdio>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

// A ravelin seen from above: a bastion with two faces meeting in a point,
// in a 100 x 100 box, with a check mark inside.
void DrawRavelin(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / 100.0, box.height() / 100.0);

  QPainterPath wall;
  wall.moveTo(50, 4);
  wall.lineTo(94, 40);
  wall.lineTo(80, 96);
  wall.lineTo(20, 96);
  wall.lineTo(6, 40);
  wall.closeSubpath();
  QLinearGradient stone(0, 0, 0, 100);
  stone.setColorAt(0.0, QColor(0x2E, 0x5C, 0x8A));
  stone.setColorAt(1.0, QColor(0x17, 0x34, 0x55));
  painter.setPen(QPen(QColor(0x0F, 0x24, 0x3D), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(stone);
  painter.drawPath(wall);

  QPainterPath inner;
  inner.moveTo(50, 17);
  inner.lineTo(82, 43);
  inner.lineTo(72, 85);
  inner.lineTo(28, 85);
  inner.lineTo(18, 43);
  inner.closeSubpath();
  painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(inner);

  QPainterPath check;
  check.moveTo(31, 55);
  check.lineTo(45, 69);
  check.lineTo(71, 38);
  painter.setPen(QPen(QColor(0x7F, 0xD1, 0x5A), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(check);
  painter.restore();
}

bool SaveIcon(const QString& folder, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawRavelin(painter, QRectF(0, 0, size, size));
  painter.end();
  return image.save(QStringLiteral("%1/ravelin-%2.png").arg(folder).arg(size));
}

bool SaveLogo(const QString& folder) {
  QImage image(163, 111, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawRavelin(painter, QRectF(51.5, 4, 60, 60));

  QFont name(QStringLiteral("DejaVu Sans"));
  name.setPixelSize(24);
  name.setBold(true);
  painter.setFont(name);
  painter.setPen(QColor(0x17, 0x34, 0x55));
  painter.drawText(QRectF(0, 64, 163, 28), Qt::AlignCenter, QStringLiteral("Ravelin"));

  QFont motto(QStringLiteral("DejaVu Sans"));
  motto.setPixelSize(10);
  painter.setFont(motto);
  painter.setPen(QColor(0x55, 0x5F, 0x6B));
  painter.drawText(QRectF(0, 92, 163, 16), Qt::AlignCenter, QStringLiteral("DSfG-Signaturprüfung"));
  painter.end();
  return image.save(QStringLiteral("%1/ravelin-logo.png").arg(folder));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make-art <Zielordner>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool ok = SaveLogo(folder);
  for (int size : {16, 32, 48, 64, 128, 256}) ok = SaveIcon(folder, size) && ok;
  return ok ? 0 : 1;
}
