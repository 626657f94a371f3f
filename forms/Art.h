// SPDX-License-Identifier: Apache-2.0
// The program's pictures: the window icon and the info window's logo.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace ravelin::forms {

QIcon RavelinIcon();
QPixmap RavelinLogo();  // 163 x 111 pixels

}  // namespace ravelin::forms
