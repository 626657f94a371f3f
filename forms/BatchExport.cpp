// SPDX-License-Identifier: Apache-2.0
#include "forms/BatchExport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>

#include "core/AtomicFile.h"
#include "forms/QtConvert.h"

namespace ravelin::forms {

namespace {

constexpr int kResolution = 300;  // dots per inch of the drawing
// The report is laid out in CSS pixels, 96 to the inch as in a browser, so
// that its cell padding and border widths come out as a browser shows them.
constexpr int kLayoutDpi = 96;

// The foot of each page, below the laid-out text, in millimetres.
constexpr double kFootMillimetres = 8;

// A paint device that only gives the layout its measures.
QImage LayoutMeasures() {
  QImage image(1, 1, QImage::Format_RGB32);
  const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

}  // namespace

// QTextDocument::print would do the same, but it walks the whole document for
// every page it draws, so that a report of thousands of rows takes minutes;
// here each page draws only its own part of one layout.
bool WriteReportPdf(const std::string& html, QIODevice& out, PdfProgress* progress) {
  QPdfWriter writer(&out);
  writer.setTitle(QStringLiteral("Prüfprotokoll"));
  writer.setCreator(QStringLiteral("Ravelin"));
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 10, 12, 8),
                                   QPageLayout::Millimeter));

  QImage measures = LayoutMeasures();
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&measures);
  document.setHtml(Text(html));
  const double scale = static_cast<double>(kResolution) / kLayoutDpi;
  const QRectF paintRect = writer.pageLayout().paintRectPixels(kResolution);
  const double foot = kFootMillimetres / 25.4 * kLayoutDpi;
  const QSizeF body(paintRect.width() / scale, paintRect.height() / scale - foot);
  document.setPageSize(body);
  const int pages = document.pageCount();
  if (progress) progress->pages = pages;

  QPainter painter;
  if (!painter.begin(&writer)) return false;
  painter.scale(scale, scale);
  QFont footFont = document.defaultFont();
  footFont.setPixelSize(qRound(8.0 / 72 * kLayoutDpi));  // 8 pt in layout units; the painter scales them
  for (int page = 0; page < pages; ++page) {
    if (progress && progress->stop) return false;
    if (page > 0 && !writer.newPage()) return false;
    painter.save();
    painter.translate(0, -page * body.height());
    document.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
    painter.restore();
    painter.setFont(footFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, body.height(), body.width(), foot), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages));
    if (progress) progress->pagesDone = page + 1;
  }
  return painter.end();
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
  AtomicFile file(LocalPath(path));
  return file.ok() && file.Commit(bytes);
}

bool SaveReportPdf(const QString& path, const std::string& html, PdfProgress* progress) {
  return Save(path, [&](QSaveFile& file) { return WriteReportPdf(html, file, progress); });
}

namespace {
// Ten looks at the pages a second.
constexpr int kProgressMilliseconds = 100;
}  // namespace

PdfJob::PdfJob(QObject* parent) : QObject(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(kProgressMilliseconds);
  connect(timer_, &QTimer::timeout, this, &PdfJob::ShowProgress);
}

PdfJob::~PdfJob() {
  if (thread_.joinable()) {
    progress_->stop = true;
    thread_.join();
  }
}

void PdfJob::Start(const QString& path, std::string html) {
  if (IsRunning()) return;
  auto progress = std::make_shared<PdfProgress>();
  progress_ = progress;
  thread_ = std::thread([this, progress, path, html = std::move(html)] {
    const bool ok = SaveReportPdf(path, html, progress.get());
    QMetaObject::invokeMethod(this, [this, ok, path] { End(ok, path); }, Qt::QueuedConnection);
  });
  timer_->start();
}

void PdfJob::ShowProgress() {
  if (progress_ && progress_->pages > 0) emit Progressed(progress_->pagesDone.load(), progress_->pages.load());
}

void PdfJob::End(bool ok, const QString& path) {
  timer_->stop();
  if (thread_.joinable()) thread_.join();
  ShowProgress();
  progress_.reset();
  emit Finished(ok, path);
}

}  // namespace ravelin::forms
