// SPDX-License-Identifier: Apache-2.0
#include "forms/ReportPdf.h"

#include <algorithm>
#include <vector>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <QTextLayout>

#include "forms/QtConvert.h"
#include "record/PagePlan.h"

namespace ravelin::forms {

namespace {

constexpr int kResolution = 600;  // device units per inch; all measures below are in them
constexpr double kPoint = kResolution / 72.0;

constexpr double kCellPadX = 2 * kPoint;
constexpr double kCellPadY = 1.5 * kPoint;
constexpr double kBlockGap = 8 * kPoint;
constexpr double kFactLabelWidth = 110 * kPoint;

const QColor kHeadShade(0xd0, 0xd0, 0xd0);
const QColor kRowShade(0xec, 0xec, 0xec);

QColor VerdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::Intact: return QColor(0x1b, 0x7a, 0x1b);
    case Verdict::Falsch: return QColor(0xc0, 0x00, 0x00);
    case Verdict::NotCheckable: return QColor(0xa0, 0x5a, 0x00);
    case Verdict::NotChecked: break;
  }
  return QColor(0x60, 0x60, 0x60);
}

QFont MakeFont(const char* family, double points, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPointSizeF(points);
  font.setBold(bold);
  // No ligatures: "ff" stays two letters for whoever searches the PDF's text; and shaping costs time.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setKerning(false);
  return font;
}

// The fonts of the report, with their measures on the writer.
struct Fonts {
  explicit Fonts(QPaintDevice* device)
      : text(MakeFont("DejaVu Sans", 7.5)),
        bold(MakeFont("DejaVu Sans", 7.5, true)),
        mono(MakeFont("DejaVu Sans Mono", 7)),
        under(MakeFont("DejaVu Sans Mono", 6.5)),
        heading(MakeFont("DejaVu Sans", 11, true)),
        title(MakeFont("DejaVu Sans", 16, true)),
        band(MakeFont("DejaVu Sans", 8)),
        textMetrics(text, device),
        monoMetrics(mono, device),
        underMetrics(under, device),
        headingMetrics(heading, device),
        titleMetrics(title, device),
        bandMetrics(band, device) {}

  QFont text, bold, mono, under, heading, title, band;
  QFontMetricsF textMetrics, monoMetrics, underMetrics, headingMetrics, titleMetrics, bandMetrics;
};

// Breaks `text` into the lines it takes in `width`: at blanks, or anywhere
// where a word is wider than the line. A text that fits is not laid out at all.
QStringList Wrap(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPaintDevice* device,
                 double width) {
  if (text.isEmpty()) return {};
  if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width) return {text};
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (paragraph.isEmpty()) lines << QString();
  }
  return lines;
}

// A table measured for painting: its column edges and each cell's lines.
struct MeasuredTable {
  const ReportTable* table = nullptr;
  std::vector<double> left, width;  // per column, in device units from the body's left edge
  std::vector<std::vector<QStringList>> cells;  // per row, per column
};

// What each planned block stands for.
struct BlockSource {
  enum class Kind { Facts, Section, Paragraphs, Signature };
  BlockSource(Kind k, std::size_t s = 0) : kind(k), section(s) {}
  Kind kind;
  std::size_t section = 0;
  std::vector<QStringList> paragraphs;  // the lines of each paragraph (Section: above the table; Paragraphs: its rows)
  QStringList heading;                  // the section's title lines
  MeasuredTable measured;
  std::vector<std::vector<QStringList>> facts;  // Facts: per fact, per line of it, its wrapped pieces
};

class ReportPainter {
 public:
  ReportPainter(const ReportDocument& document, QPdfWriter& writer)
      : document_(document), writer_(writer), fonts_(&writer) {
    const QRectF paint = writer.pageLayout().paintRectPixels(kResolution);
    width_ = paint.width();
    band_ = fonts_.bandMetrics.height() * 1.6;
    body_ = paint.height() - band_;
  }

  // Measures every block and plans the pages.
  void Plan() {
    std::vector<PlanBlock> blocks;
    Facts(blocks);
    for (std::size_t s = 0; s < document_.sections.size(); ++s) Section(s, blocks);
    pages_ = PlanPages(blocks, body_);
  }

  int PageCount() const { return static_cast<int>(pages_.size()); }

  bool Paint(QPainter& painter, PdfProgress* progress) {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      if (progress && progress->stop) return false;
      if (p > 0 && !writer_.newPage()) return false;
      Band(painter, static_cast<int>(p) + 1);
      painter.save();
      painter.translate(0, band_);
      for (const PlanPiece& piece : pages_[p].pieces) Piece(painter, piece);
      painter.restore();
      if (progress) progress->pagesDone = static_cast<int>(p) + 1;
    }
    return true;
  }

 private:
  double LineHeight() const { return fonts_.textMetrics.height(); }

  QStringList WrapText(const QString& text, double width) {
    return Wrap(text, fonts_.text, fonts_.textMetrics, &writer_, width);
  }

  void Facts(std::vector<PlanBlock>& blocks) {
    BlockSource source(BlockSource::Kind::Facts);
    PlanBlock block;
    block.title = fonts_.titleMetrics.height() * 1.4;
    block.after = kBlockGap;
    const double valueWidth = width_ - kFactLabelWidth;
    for (const ReportFact& fact : document_.head) {
      std::vector<QStringList> lines;
      PlanRow row;
      row.padding = kCellPadY * 2;
      for (const ReportText& line : fact.lines) {
        const QFont& font = line.mono ? fonts_.mono : fonts_.text;
        const QFontMetricsF& metrics = line.mono ? fonts_.monoMetrics : fonts_.textMetrics;
        QStringList pieces = Wrap(Text(line.text), font, metrics, &writer_, valueWidth);
        if (pieces.isEmpty()) pieces << QString();
        for (int i = 0; i < pieces.size(); ++i) row.lines.push_back(metrics.height());
        lines.push_back(pieces);
      }
      if (row.lines.empty()) row.lines.push_back(LineHeight());
      source.facts.push_back(std::move(lines));
      block.rows.push_back(std::move(row));
    }
    sources_.push_back(std::move(source));
    blocks.push_back(std::move(block));
  }

  void Section(std::size_t s, std::vector<PlanBlock>& blocks) {
    const DocumentSection& section = document_.sections[s];
    BlockSource source(section.table ? BlockSource::Kind::Section : BlockSource::Kind::Paragraphs, s);
    PlanBlock block;
    block.after = kBlockGap;
    if (!section.title.empty()) {
      source.heading = Wrap(Text(section.title), fonts_.heading, fonts_.headingMetrics, &writer_, width_);
      block.title += fonts_.headingMetrics.height() * source.heading.size() + 3 * kPoint;
    }
    for (const std::string& paragraph : section.paragraphs) source.paragraphs.push_back(WrapText(Text(paragraph), width_));
    if (section.table) {
      for (const QStringList& lines : source.paragraphs) block.title += LineHeight() * lines.size() + 3 * kPoint;
      block.head = LineHeight() + 2 * kCellPadY;
      MeasureTable(*section.table, source.measured, block);
    } else {
      for (const QStringList& lines : source.paragraphs)
        block.rows.push_back({std::vector<double>(std::max<qsizetype>(1, lines.size()), LineHeight()), 3 * kPoint});
    }
    sources_.push_back(std::move(source));
    blocks.push_back(std::move(block));
    if (section.signatureLine) {
      sources_.emplace_back(BlockSource::Kind::Signature, s);
      PlanBlock signature;
      signature.rows.push_back({{LineHeight() * 4}, 0});
      blocks.push_back(std::move(signature));
    }
  }

  void MeasureTable(const ReportTable& table, MeasuredTable& measured, PlanBlock& block) {
    measured.table = &table;
    double x = 0;
    for (const ReportColumn& column : table.columns) {
      measured.left.push_back(x);
      measured.width.push_back(width_ * column.percent / 100.0);
      x += measured.width.back();
    }
    // The same message stands in thousands of rows: each text is wrapped once per column.
    std::vector<QHash<QString, QStringList>> wrapped(table.columns.size());
    measured.cells.reserve(table.rows.size());
    block.rows.reserve(table.rows.size());
    for (const ReportRow& row : table.rows) {
      std::vector<QStringList> cells(table.columns.size());
      int lines = 1;
      for (std::size_t c = 0; c < table.columns.size() && c < row.cells.size(); ++c) {
        const ReportColumn& column = table.columns[c];
        const QString text = Text(row.cells[c]);
        const double inner = measured.width[c] - 2 * kCellPadX;
        if (column.nowrap) {
          cells[c] = QStringList{text};
        } else if (column.breakAnywhere) {
          cells[c] = WrapText(text, inner);
        } else {
          auto cached = wrapped[c].constFind(text);
          if (cached == wrapped[c].constEnd()) cached = wrapped[c].insert(text, WrapText(text, inner));
          cells[c] = *cached;
        }
        lines = std::max(lines, static_cast<int>(cells[c].size()));
      }
      PlanRow planned{std::vector<double>(static_cast<std::size_t>(lines), LineHeight()), 2 * kCellPadY};
      if (!row.under.empty()) planned.lines.push_back(fonts_.underMetrics.height());
      block.rows.push_back(std::move(planned));
      measured.cells.push_back(std::move(cells));
    }
  }

  // The top of each page: the title, the check time and the page's number.
  void Band(QPainter& painter, int page) {
    const double h = fonts_.bandMetrics.height();
    painter.setPen(Qt::black);
    painter.setFont(fonts_.band);
    const QRectF line(0, 0, width_, h);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, Text(document_.title));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Prüfung am %1").arg(Text(document_.checkedAt)));
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Seite %1 von %2").arg(page).arg(PageCount()));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5 * kPoint));
    painter.drawLine(QPointF(0, h * 1.2), QPointF(width_, h * 1.2));
  }

  void Piece(QPainter& painter, const PlanPiece& piece) {
    const BlockSource& source = sources_[piece.block];
    switch (source.kind) {
      case BlockSource::Kind::Facts: return FactsPiece(painter, source, piece);
      case BlockSource::Kind::Section:
      case BlockSource::Kind::Paragraphs: return SectionPiece(painter, source, piece);
      case BlockSource::Kind::Signature: return SignaturePiece(painter, piece);
    }
  }

  void FactsPiece(QPainter& painter, const BlockSource& source, const PlanPiece& piece) {
    painter.setPen(Qt::black);
    if (piece.kind == PlanPiece::Kind::Title) {
      painter.setFont(fonts_.title);
      painter.drawText(QRectF(0, piece.y, width_, piece.height), Qt::AlignLeft | Qt::AlignTop, Text(document_.title));
      return;
    }
    const ReportFact& fact = document_.head[piece.row];
    double y = piece.y + kCellPadY;
    if (piece.firstLine == 0) {
      painter.setFont(fonts_.bold);
      painter.drawText(QPointF(0, y + fonts_.textMetrics.ascent()), Text(fact.label));
    }
    std::size_t index = 0;
    for (std::size_t l = 0; l < fact.lines.size(); ++l) {
      const ReportText& text = fact.lines[l];
      const QFontMetricsF& metrics = text.mono ? fonts_.monoMetrics : fonts_.textMetrics;
      QFont font = text.mono ? fonts_.mono : fonts_.text;
      font.setBold(fact.bold);
      for (const QString& part : source.facts[piece.row][l]) {
        if (index >= piece.firstLine && index < piece.firstLine + piece.lineCount) {
          painter.setFont(font);
          painter.drawText(QPointF(kFactLabelWidth, y + metrics.ascent()), part);
          y += metrics.height();
        }
        ++index;
      }
    }
  }

  void SectionPiece(QPainter& painter, const BlockSource& source, const PlanPiece& piece) {
    painter.setPen(Qt::black);
    double y = piece.y;
    if (piece.kind == PlanPiece::Kind::Title) {
      painter.setFont(fonts_.heading);
      for (const QString& line : source.heading) {
        painter.drawText(QPointF(0, y + fonts_.headingMetrics.ascent()), line);
        y += fonts_.headingMetrics.height();
      }
      y += 3 * kPoint;
      if (source.kind == BlockSource::Kind::Section) {
        painter.setFont(fonts_.text);
        for (const QStringList& paragraph : source.paragraphs) {
          for (const QString& line : paragraph) {
            painter.drawText(QPointF(0, y + fonts_.textMetrics.ascent()), line);
            y += LineHeight();
          }
          y += 3 * kPoint;
        }
      }
      return;
    }
    if (source.kind == BlockSource::Kind::Paragraphs) {
      painter.setFont(fonts_.text);
      const QStringList& lines = source.paragraphs[piece.row];
      for (std::size_t l = piece.firstLine; l < piece.firstLine + piece.lineCount && l < std::size_t(lines.size()); ++l) {
        painter.drawText(QPointF(0, y + fonts_.textMetrics.ascent()), lines[static_cast<int>(l)]);
        y += LineHeight();
      }
      return;
    }
    const MeasuredTable& m = source.measured;
    const ReportTable& table = *m.table;
    if (piece.kind == PlanPiece::Kind::Head) {
      painter.fillRect(QRectF(0, y, width_, piece.height), kHeadShade);
      painter.setFont(fonts_.bold);
      const QFontMetricsF bold(fonts_.bold, &writer_);
      for (std::size_t c = 0; c < table.columns.size(); ++c) {
        // A heading wider than its column is shortened rather than run into the next.
        const double inner = m.width[c] - 2 * kCellPadX;
        const QString heading = bold.elidedText(Text(table.columns[c].heading), Qt::ElideRight, inner);
        const double advance = bold.horizontalAdvance(heading);
        double x = m.left[c] + kCellPadX;
        if (table.columns[c].align == ColumnAlign::Right) x += std::max(0.0, inner - advance);
        if (table.columns[c].align == ColumnAlign::Center) x += std::max(0.0, (inner - advance) / 2);
        painter.drawText(QPointF(x, y + kCellPadY + fonts_.textMetrics.ascent()), heading);
      }
      return;
    }
    const ReportRow& row = table.rows[piece.row];
    const std::vector<QStringList>& cells = m.cells[piece.row];
    if (table.shaded && piece.row % 2 == 1) painter.fillRect(QRectF(0, y, width_, piece.height), kRowShade);
    y += kCellPadY;
    std::size_t textLines = 1;
    for (const QStringList& cell : cells) textLines = std::max(textLines, static_cast<std::size_t>(cell.size()));
    const std::size_t end = piece.firstLine + piece.lineCount;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const ReportColumn& column = table.columns[c];
      const bool verdict = static_cast<int>(c) == table.verdictColumn;
      QFont font = column.mono ? fonts_.mono : fonts_.text;
      if (verdict && row.verdict != Verdict::Intact && row.verdict != Verdict::NotChecked) font.setBold(true);
      painter.setFont(font);
      painter.setPen(verdict ? VerdictColour(row.verdict) : QColor(Qt::black));
      const double inner = m.width[c] - 2 * kCellPadX;
      double lineY = y;
      for (std::size_t l = piece.firstLine; l < end && l < std::size_t(cells[c].size()); ++l) {
        const QString& text = cells[c][static_cast<int>(l)];
        double x = m.left[c] + kCellPadX;
        double indent = 0;
        if (verdict) {
          // A coloured marker beside the word, so that the result never rests on colour alone.
          const double side = fonts_.textMetrics.ascent() * 0.7;
          painter.fillRect(QRectF(x, lineY + fonts_.textMetrics.ascent() - side, side, side), VerdictColour(row.verdict));
          indent = side + 2 * kPoint;
        }
        if (column.align != ColumnAlign::Left) {
          const double advance = fonts_.textMetrics.horizontalAdvance(text);
          if (column.align == ColumnAlign::Right) x += std::max(0.0, inner - advance);
          if (column.align == ColumnAlign::Center) x += std::max(0.0, (inner - advance) / 2);
        }
        if (column.breakAnywhere || column.mono || c == 0)
          painter.drawText(QPointF(x + indent, lineY + fonts_.textMetrics.ascent()), text);
        else
          DrawRepeated(painter, QPointF(x + indent, lineY), text, font);
        lineY += LineHeight();
      }
    }
    painter.setPen(Qt::black);
    // The line under the row (the SHA-256) is the row's last line.
    if (!row.under.empty() && end > textLines) {
      const double underY = y + (textLines - std::min(textLines, piece.firstLine)) * LineHeight();
      painter.setFont(fonts_.under);
      const double x = m.left.size() > 1 ? m.left[1] + kCellPadX : kCellPadX;
      painter.drawText(QPointF(x, underY + fonts_.underMetrics.ascent()), Text(row.under));
    }
  }

  // A text that stands in many rows (a sender, a date, a message) is shaped
  // once and its glyphs drawn again where it recurs.
  void DrawRepeated(QPainter& painter, const QPointF& topLeft, const QString& text, const QFont& font) {
    QHash<QString, QList<QGlyphRun>>& cache = font.bold() ? boldRuns_ : textRuns_;
    auto runs = cache.constFind(text);
    if (runs == cache.constEnd()) {
      QTextLayout layout(text, font, &writer_);
      layout.beginLayout();
      QTextLine line = layout.createLine();
      if (line.isValid()) line.setNumColumns(static_cast<int>(text.size()));
      layout.endLayout();
      runs = cache.insert(text, layout.glyphRuns());
    }
    for (const QGlyphRun& run : *runs) painter.drawGlyphRun(topLeft, run);
  }

  void SignaturePiece(QPainter& painter, const PlanPiece& piece) {
    painter.setPen(Qt::black);
    painter.setFont(fonts_.text);
    const double baseline = piece.y + piece.height - fonts_.textMetrics.descent();
    painter.drawText(QPointF(0, baseline), QStringLiteral("Ort, Datum:"));
    painter.drawText(QPointF(width_ / 2, baseline), QStringLiteral("Unterschrift:"));
    painter.setPen(QPen(Qt::black, 0.5 * kPoint));
    const double lineStart = fonts_.textMetrics.horizontalAdvance(QStringLiteral("Unterschrift:")) + 4 * kPoint;
    painter.drawLine(QPointF(lineStart, baseline), QPointF(width_ / 2 - 10 * kPoint, baseline));
    painter.drawLine(QPointF(width_ / 2 + lineStart, baseline), QPointF(width_, baseline));
  }

  const ReportDocument& document_;
  QPdfWriter& writer_;
  Fonts fonts_;
  double width_ = 0, band_ = 0, body_ = 0;
  std::vector<BlockSource> sources_;
  std::vector<PlanPage> pages_;
  QHash<QString, QList<QGlyphRun>> textRuns_, boldRuns_;
};

}  // namespace

bool WriteReportPdf(const ReportDocument& document, QIODevice& out, PdfProgress* progress) {
  QPdfWriter writer(&out);
  writer.setTitle(Text(document.title));
  writer.setCreator(QStringLiteral("Ravelin"));
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 10, 12, 10),
                                   QPageLayout::Millimeter));
  ReportPainter report(document, writer);
  report.Plan();
  if (progress) progress->pages = report.PageCount();
  if (progress && progress->stop) return false;
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const bool painted = report.Paint(painter, progress);
  return painter.end() && painted;
}

bool SaveReportPdf(const QString& path, const ReportDocument& document, PdfProgress* progress) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!WriteReportPdf(document, file, progress)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace ravelin::forms
