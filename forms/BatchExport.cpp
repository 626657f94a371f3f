#include "forms/BatchExport.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace ravelin::forms {

bool WriteReportPdf(const std::string& html, QIODevice& out) {
  QPdfWriter writer(&out);
  writer.setTitle(QStringLiteral("Prüfprotokoll"));
  writer.setCreator(QStringLiteral("Ravelin"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(8, 8, 8, 8),
                                   QPageLayout::Millimeter));
  QTextDocument document;
  document.setHtml(QString::fromStdString(html));
  document.print(&writer);
  return out.isOpen();
}

namespace {

template <typename Write>
bool Save(const QString& path, Write write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!write(file)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

bool SaveBytes(const QString& path, const std::string& bytes) {
  return Save(path, [&](QSaveFile& file) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  });
}

bool SaveReportPdf(const QString& path, const std::string& html) {
  return Save(path, [&](QSaveFile& file) { return WriteReportPdf(html, file); });
}

}  // namespace ravelin::forms
