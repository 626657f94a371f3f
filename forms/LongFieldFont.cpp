// SPDX-License-Identifier: Apache-2.0
#include "forms/LongFieldFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace ravelin::forms {

namespace {

constexpr int kPixelSize = 17;

}  // namespace

bool HexDigitsEvenlyWide(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QLatin1Char('0'));
  if (width <= 0) return false;
  for (const QChar digit : QStringLiteral("123456789ABCDEF")) {
    if (metrics.horizontalAdvance(digit) != width) return false;
  }
  return true;
}

QFont LongFieldFont() {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Mono")}) {
    if (!installed.contains(family)) continue;
    QFont font(family);
    font.setPixelSize(kPixelSize);
    // A family name can be matched to another font; take it only when it is the one asked for.
    if (QFontInfo(font).family() == family && HexDigitsEvenlyWide(font)) return font;
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(kPixelSize);
  return font;
}

}  // namespace ravelin::forms
