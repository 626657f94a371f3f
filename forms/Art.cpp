// SPDX-License-Identifier: Apache-2.0
#include "forms/Art.h"

namespace ravelin::forms {

// Six square sizes, 16 to 256 pixels, go into one icon so Qt can draw the nearest size wherever it
// is shown.
QIcon RavelinIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/ravelin/ravelin-%1.png").arg(size), QSize(size, size));
  return icon;
}

QPixmap RavelinLogo() { return QPixmap(QStringLiteral(":/ravelin/ravelin-logo.png")); }

}  // namespace ravelin::forms
