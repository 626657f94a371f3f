// SPDX-License-Identifier: Apache-2.0
#include "forms/ReportPdf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QSet>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPromise>
#include <QRawFont>
#include <QSaveFile>
#include <QStringList>
#include <QTextLayout>

#include "forms/QtConvert.h"
#include "record/PagePlan.h"

namespace ravelin::forms {

namespace {

constexpr int kResolution = 600;  // device units per inch; all measures below are in them
constexpr double kPoint = kResolution / 72.0;

constexpr double kCellPadX = 3 * kPoint;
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

// Lays out the text of one font on the writer. Texts of the Latin scripts
// (all a report holds but the odd name) take their glyphs and advances
// straight from the font's character map, many times cheaper than Qt's
// shaping and the same glyphs, as the report's fonts shape no ligatures and
// no kerning; any other text goes through Qt's layout, which also finds a
// fallback font for letters the font lacks.
class TextRuns {
 public:
  TextRuns(const QFont& font, QPaintDevice* device) : font_(font), metrics_(font, device), device_(device) {
    QTextLayout probe(QStringLiteral("x"), font, device);
    probe.beginLayout();
    probe.createLine();
    probe.endLayout();
    const QList<QGlyphRun> runs = probe.glyphRuns();
    if (!runs.isEmpty()) raw_ = runs.front().rawFont();
  }

  const QFont& Font() const { return font_; }
  const QFontMetricsF& Metrics() const { return metrics_; }

  // The glyph and the advance of each character of `text`; false where the
  // text needs Qt's layout.
  bool Glyphs(const QString& text, QList<quint32>& glyphs, QList<QPointF>& advances) const {
    if (!raw_.isValid()) return false;
    for (const QChar c : text)
      if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.unicode() >= 0x300) return false;
    glyphs = raw_.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
    advances = raw_.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    return advances.size() == glyphs.size();
  }

  // The advance of each character, for breaking lines; false as Glyphs.
  bool CharAdvances(const QString& text, std::vector<double>& widths) const {
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (!Glyphs(text, glyphs, advances)) return false;
    widths.resize(static_cast<std::size_t>(advances.size()));
    for (qsizetype i = 0; i < advances.size(); ++i) widths[static_cast<std::size_t>(i)] = advances[i].x();
    return true;
  }

  double Width(const QString& text) const {
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (!Glyphs(text, glyphs, advances)) return metrics_.horizontalAdvance(text);
    double width = 0;
    for (const QPointF& advance : advances) width += advance.x();
    return width;
  }

  // Adds the glyphs of `text`, its baseline starting at `origin`, to `glyphs`
  // and `positions`; false (nothing added) where the text needs Qt's layout.
  // Each glyph stands on a whole device unit (1/600 inch, far below what an
  // eye or a printer tells apart): the PDF writer then states the steps
  // between glyphs as whole numbers, which makes a third less to write.
  bool Place(const QPointF& origin, const QString& text, QList<quint32>& glyphs, QList<QPointF>& positions) const {
    QList<quint32> own;
    QList<QPointF> advances;
    if (!Glyphs(text, own, advances)) return false;
    const double left = std::round(origin.x()), baseline = std::round(origin.y());
    double x = 0;
    for (qsizetype i = 0; i < own.size(); ++i) {
      glyphs.append(own[i]);
      positions.append(QPointF(left + std::round(x), baseline));
      x += advances[i].x();
    }
    return true;
  }

  // Draws `text` with its baseline starting at `origin`, in the painter's pen.
  void Draw(QPainter& painter, const QPointF& origin, const QString& text) const {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    if (!Place(origin, text, glyphs, positions)) {
      painter.setFont(font_);
      painter.drawText(origin, text);
      return;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
  }

  const QRawFont& Raw() const { return raw_; }

  // The lines of `paragraph` in `width` by Qt's own layout, for texts Glyphs refuses.
  QStringList LayoutLines(const QString& paragraph, double width) const {
    QStringList lines;
    QTextLayout layout(paragraph, font_, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
  }

 private:
  QFont font_;
  QFontMetricsF metrics_;
  QPaintDevice* device_;
  QRawFont raw_;
};

// The texts of one row in one font and colour, drawn as one run: the PDF
// writer opens and closes a text object for every run it is given, which
// for a row of a dozen cells wrote as much again as the letters.
class GlyphBatch {
 public:
  // Draws `text` in the font of `runs` and in `colour`, with what went before
  // in the same font and colour.
  void Put(QPainter& painter, const TextRuns& runs, const QColor& colour, const QPointF& origin, const QString& text) {
    if (text.isEmpty()) return;
    if (runs_ != &runs || colour_ != colour) Flush(painter);
    runs_ = &runs;
    colour_ = colour;
    if (runs.Place(origin, text, glyphs_, positions_)) return;
    Flush(painter);
    painter.setPen(colour);
    runs.Draw(painter, origin, text);
  }

  void Flush(QPainter& painter) {
    if (!glyphs_.isEmpty()) {
      QGlyphRun run;
      run.setRawFont(runs_->Raw());
      run.setGlyphIndexes(glyphs_);
      run.setPositions(positions_);
      painter.setPen(colour_);
      painter.drawGlyphRun(QPointF(0, 0), run);
      glyphs_.clear();
      positions_.clear();
    }
    runs_ = nullptr;
  }

 private:
  const TextRuns* runs_ = nullptr;
  QColor colour_;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

// A line may break after a blank, a hyphen or a path's separator.
bool BreaksAfter(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The widest piece of `text` between two places where a line may break.
double WidestWord(const QString& text, const TextRuns& runs) {
  std::vector<double> widths;
  if (!runs.CharAdvances(text, widths)) return runs.Width(text);
  double widest = 0, word = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char(' ')) word += widths[static_cast<std::size_t>(i)];
    if (BreaksAfter(text[i])) {
      widest = std::max(widest, word);
      word = 0;
    }
  }
  return std::max(widest, word);
}

// Breaks `text` into the lines it takes in `width`: after a blank, a hyphen
// or a slash, or anywhere where a word is wider than the line; a blank may
// hang past the edge. Lines are trimmed; a text that fits stays whole.
QStringList Wrap(const QString& text, const TextRuns& runs, double width) {
  if (text.isEmpty()) return {};
  QStringList lines;
  std::vector<double> widths;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    if (paragraph.isEmpty()) {
      lines << QString();
      continue;
    }
    if (!runs.CharAdvances(paragraph, widths)) {
      lines << runs.LayoutLines(paragraph, width);
      continue;
    }
    const qsizetype n = paragraph.size();
    const double room = width + 1e-6 * std::max(1.0, width);  // what fits exactly is not broken by rounding
    qsizetype pos = 0;
    while (pos < n) {
      while (pos < n && paragraph[pos] == QLatin1Char(' ')) ++pos;
      if (pos == n) break;
      qsizetype end = pos, lastBreak = -1;
      double x = 0;
      while (end < n) {
        const double w = widths[static_cast<std::size_t>(end)];
        if (x + w > room && paragraph[end] != QLatin1Char(' ')) break;
        x += w;
        ++end;
        if (BreaksAfter(paragraph[end - 1])) lastBreak = end;
      }
      if (end < n && lastBreak > pos) end = lastBreak;
      if (end == pos) ++end;  // not even one letter fits: it takes a line of its own
      lines << paragraph.mid(pos, end - pos).trimmed();
      pos = end;
    }
  }
  return lines;
}

// The fonts of the report, with their measures and layouts on the writer.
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
        bandMetrics(band, device),
        textRuns(text, device),
        boldRuns(bold, device),
        monoRuns(mono, device),
        underRuns(under, device),
        headingRuns(heading, device),
        bandRuns(band, device) {}

  QFont text, bold, mono, under, heading, title, band;
  QFontMetricsF textMetrics, monoMetrics, underMetrics, headingMetrics, titleMetrics, bandMetrics;
  TextRuns textRuns, boldRuns, monoRuns, underRuns, headingRuns, bandRuns;
};

// A table measured for painting: its column edges and each cell's lines.
struct MeasuredTable {
  const ReportTable* table = nullptr;
  std::vector<double> left, width;  // per column, in device units from the body's left edge
  std::vector<QStringList> headings;  // per column, its heading's lines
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
    band_ = std::round(fonts_.bandMetrics.height() * 1.6);
    body_ = paint.height() - band_;
  }

  // Measures every block and plans the pages.
  // False when stopped through `promise` meanwhile.
  bool Plan(QPromise<bool>* promise) {
    std::vector<PlanBlock> blocks;
    Facts(blocks);
    for (std::size_t s = 0; s < document_.sections.size(); ++s) {
      if (promise && promise->isCanceled()) return false;
      Section(s, blocks);
    }
    pages_ = PlanPages(blocks, body_);
    return !(promise && promise->isCanceled());
  }

  int PageCount() const { return static_cast<int>(pages_.size()); }

  // Paints every page of the plan, telling `promise` of each; false when
  // stopped through it or when the writer refused a page.
  bool Paint(QPainter& painter, QPromise<bool>* promise) {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      if (promise && promise->isCanceled()) return false;
      if (p > 0 && !writer_.newPage()) return false;
      Band(painter, static_cast<int>(p) + 1);
      painter.save();
      painter.translate(0, band_);
      for (const PlanPiece& piece : pages_[p].pieces) Piece(painter, piece);
      painter.restore();
      if (promise) promise->setProgressValue(static_cast<int>(p) + 1);
    }
    return true;
  }

 private:
  double LineHeight() const { return fonts_.textMetrics.height(); }

  QStringList WrapText(const QString& text, double width) const { return Wrap(text, fonts_.textRuns, width); }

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
        const QFontMetricsF& metrics = line.mono ? fonts_.monoMetrics : fonts_.textMetrics;
        QStringList pieces = Wrap(Text(line.text), line.mono ? fonts_.monoRuns : fonts_.textRuns, valueWidth);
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
      source.heading = Wrap(Text(section.title), fonts_.headingRuns, width_);
      block.title += fonts_.headingMetrics.height() * source.heading.size() + 3 * kPoint;
    }
    for (const std::string& paragraph : section.paragraphs) source.paragraphs.push_back(WrapText(Text(paragraph), width_));
    if (section.table) {
      for (const QStringList& lines : source.paragraphs) block.title += LineHeight() * lines.size() + 3 * kPoint;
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

  // The columns' widths: each as wide as its longest text where the table
  // fits so; else each at least as wide as its widest word (a word of up to
  // twenty letters, such as a file's name or a key's fingerprint, is not
  // broken) and the rest of the width shared in proportion to what each
  // column still lacks; the column table's shares where even the widest
  // words do not fit.
  std::vector<double> ColumnWidths(const ReportTable& table) const {
    const std::size_t n = table.columns.size();
    std::vector<double> natural(n, 0), least(n, 0);
    const double word = fonts_.textMetrics.averageCharWidth() * 20;
    const double marker = fonts_.textMetrics.ascent() * 0.7 + 2 * kPoint;
    for (std::size_t c = 0; c < n; ++c) {
      const ReportColumn& column = table.columns[c];
      const QString heading = Text(column.heading);
      natural[c] = fonts_.boldRuns.Width(heading);
      least[c] = WidestWord(heading, fonts_.boldRuns);  // a heading breaks between words only
      const bool verdict = static_cast<int>(c) == table.verdictColumn;
      const TextRuns& runs = column.mono ? fonts_.monoRuns : verdict ? fonts_.boldRuns : fonts_.textRuns;
      QSet<QString> seen;
      for (const ReportRow& row : table.rows) {
        if (c >= row.cells.size() || row.cells[c].empty()) continue;
        const QString text = Text(row.cells[c]);
        if (!column.breakAnywhere) {
          if (seen.contains(text)) continue;
          seen.insert(text);
        }
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
          const double width = runs.Width(paragraph) + (verdict ? marker : 0);
          natural[c] = std::max(natural[c], width);
          if (column.nowrap || column.mono)
            least[c] = std::max(least[c], width);
          else
            least[c] = std::max(least[c], std::min(WidestWord(paragraph, runs), word));
        }
      }
      natural[c] += 2 * kCellPadX;
      least[c] = std::min(least[c] + 2 * kCellPadX, natural[c]);
    }
    double naturalSum = 0, leastSum = 0;
    for (std::size_t c = 0; c < n; ++c) {
      naturalSum += natural[c];
      leastSum += least[c];
    }
    std::vector<double> widths(n);
    if (naturalSum <= width_) {
      for (std::size_t c = 0; c < n; ++c) widths[c] = natural[c] * width_ / naturalSum;
    } else if (leastSum <= width_ && naturalSum > leastSum) {
      for (std::size_t c = 0; c < n; ++c)
        widths[c] = least[c] + (width_ - leastSum) * (natural[c] - least[c]) / (naturalSum - leastSum);
    } else {
      int percentSum = 0;
      for (const ReportColumn& column : table.columns) percentSum += std::max(column.percent, 1);
      for (std::size_t c = 0; c < n; ++c) widths[c] = width_ * std::max(table.columns[c].percent, 1) / percentSum;
    }
    return widths;
  }

  void MeasureTable(const ReportTable& table, MeasuredTable& measured, PlanBlock& block) {
    measured.table = &table;
    measured.width = ColumnWidths(table);
    double x = 0;
    int headLines = 1;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      measured.left.push_back(x);
      x += measured.width[c];
      measured.headings.push_back(Wrap(Text(table.columns[c].heading), fonts_.boldRuns, measured.width[c] - 2 * kCellPadX));
      headLines = std::max(headLines, static_cast<int>(measured.headings.back().size()));
    }
    block.head = LineHeight() * headLines + 2 * kCellPadY;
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
        const bool verdict = static_cast<int>(c) == table.verdictColumn;
        const TextRuns& runs = column.mono ? fonts_.monoRuns : verdict ? fonts_.boldRuns : fonts_.textRuns;
        double inner = measured.width[c] - 2 * kCellPadX;
        if (verdict) inner -= fonts_.textMetrics.ascent() * 0.7 + 2 * kPoint;
        if (column.nowrap) {
          cells[c] = text.isEmpty() ? QStringList() : QStringList{text};
        } else if (column.breakAnywhere) {
          cells[c] = Wrap(text, runs, inner);
        } else {
          auto cached = wrapped[c].constFind(text);
          if (cached == wrapped[c].constEnd()) cached = wrapped[c].insert(text, Wrap(text, runs, inner));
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
    const TextRuns& runs = fonts_.bandRuns;
    const double baseline = fonts_.bandMetrics.ascent();
    const QString when = QStringLiteral("Prüfung am %1").arg(Text(document_.checkedAt));
    const QString number = QStringLiteral("Seite %1 von %2").arg(page).arg(PageCount());
    runs.Draw(painter, QPointF(0, baseline), Text(document_.title));
    runs.Draw(painter, QPointF((width_ - runs.Width(when)) / 2, baseline), when);
    runs.Draw(painter, QPointF(width_ - runs.Width(number), baseline), number);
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
      for (const QString& line : source.heading) {
        fonts_.headingRuns.Draw(painter, QPointF(0, y + fonts_.headingMetrics.ascent()), line);
        y += fonts_.headingMetrics.height();
      }
      y += 3 * kPoint;
      if (source.kind == BlockSource::Kind::Section) {
        for (const QStringList& paragraph : source.paragraphs) {
          for (const QString& line : paragraph) {
            fonts_.textRuns.Draw(painter, QPointF(0, y + fonts_.textMetrics.ascent()), line);
            y += LineHeight();
          }
          y += 3 * kPoint;
        }
      }
      return;
    }
    if (source.kind == BlockSource::Kind::Paragraphs) {
      const QStringList& lines = source.paragraphs[piece.row];
      for (std::size_t l = piece.firstLine; l < piece.firstLine + piece.lineCount && l < std::size_t(lines.size()); ++l) {
        fonts_.textRuns.Draw(painter, QPointF(0, y + fonts_.textMetrics.ascent()), lines[static_cast<int>(l)]);
        y += LineHeight();
      }
      return;
    }
    const MeasuredTable& m = source.measured;
    const ReportTable& table = *m.table;
    if (piece.kind == PlanPiece::Kind::Head) {
      painter.fillRect(QRectF(0, y, width_, piece.height), kHeadShade);
      GlyphBatch batch;
      for (std::size_t c = 0; c < table.columns.size(); ++c) {
        double lineY = y + kCellPadY;
        for (const QString& line : m.headings[c]) {
          Cell(painter, batch, fonts_.boldRuns, Qt::black, table.columns[c].align, m.left[c] + kCellPadX,
               m.width[c] - 2 * kCellPadX, lineY, line);
          lineY += LineHeight();
        }
      }
      batch.Flush(painter);
      return;
    }
    const ReportRow& row = table.rows[piece.row];
    const std::vector<QStringList>& cells = m.cells[piece.row];
    if (table.shaded && piece.row % 2 == 1) painter.fillRect(QRectF(0, y, width_, piece.height), kRowShade);
    y += kCellPadY;
    std::size_t textLines = 1;
    for (const QStringList& cell : cells) textLines = std::max(textLines, static_cast<std::size_t>(cell.size()));
    const std::size_t end = piece.firstLine + piece.lineCount;
    GlyphBatch batch;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const ReportColumn& column = table.columns[c];
      const bool verdict = static_cast<int>(c) == table.verdictColumn;
      const bool strong = verdict && row.verdict != Verdict::Intact && row.verdict != Verdict::NotChecked;
      const TextRuns& runs = column.mono ? fonts_.monoRuns : strong ? fonts_.boldRuns : fonts_.textRuns;
      const QColor colour = verdict ? VerdictColour(row.verdict) : QColor(Qt::black);
      double lineY = y;
      for (std::size_t l = piece.firstLine; l < end && l < std::size_t(cells[c].size()); ++l) {
        double x = m.left[c] + kCellPadX;
        double inner = m.width[c] - 2 * kCellPadX;
        if (verdict) {
          // A coloured marker beside the word, so that the result never rests on colour alone.
          const double side = fonts_.textMetrics.ascent() * 0.7;
          painter.fillRect(QRectF(x, lineY + fonts_.textMetrics.ascent() - side, side, side), colour);
          x += side + 2 * kPoint;
          inner -= side + 2 * kPoint;
        }
        Cell(painter, batch, runs, colour, column.align, x, inner, lineY, cells[c][static_cast<int>(l)]);
        lineY += LineHeight();
      }
    }
    // The line under the row (the SHA-256) is the row's last line.
    if (!row.under.empty() && end > textLines) {
      const double underY = y + (textLines - std::min(textLines, piece.firstLine)) * LineHeight();
      const double x = m.left.size() > 1 ? m.left[1] + kCellPadX : kCellPadX;
      batch.Put(painter, fonts_.underRuns, Qt::black, QPointF(x, underY + fonts_.underMetrics.ascent()), Text(row.under));
    }
    batch.Flush(painter);
    painter.setPen(Qt::black);
  }

  // One line of a cell, its top at `top`, aligned within `inner` from `left`.
  void Cell(QPainter& painter, GlyphBatch& batch, const TextRuns& runs, const QColor& colour, ColumnAlign align,
            double left, double inner, double top, const QString& text) const {
    if (text.isEmpty()) return;
    double x = left;
    if (align != ColumnAlign::Left) {
      const double advance = runs.Width(text);
      if (align == ColumnAlign::Right) x += std::max(0.0, inner - advance);
      if (align == ColumnAlign::Center) x += std::max(0.0, (inner - advance) / 2);
    }
    batch.Put(painter, runs, colour, QPointF(x, top + fonts_.textMetrics.ascent()), text);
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
};

}  // namespace

namespace {

void SetUp(QPdfWriter& writer, const ReportDocument& document) {
  writer.setTitle(Text(document.title));
  writer.setCreator(QStringLiteral("Ravelin"));
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 10, 12, 10),
                                   QPageLayout::Millimeter));
}

// Measures, plans and paints `document` onto `out` with one painter on this
// thread; false when stopped or when the writer failed (`out` may then hold
// a part).
bool Paint(const ReportDocument& document, QIODevice& out, QPromise<bool>* promise) {
  QPdfWriter writer(&out);
  SetUp(writer, document);
  ReportPainter report(document, writer);
  if (!report.Plan(promise)) return false;
  if (promise) promise->setProgressRange(0, report.PageCount());
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const bool painted = report.Paint(painter, promise);
  return painter.end() && painted;
}

}  // namespace

bool WriteReportPdf(const ReportDocument& document, QIODevice& out, QPromise<bool>* promise) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!Paint(document, buffer, promise)) return false;
  const QByteArray& pdf = buffer.data();
  return out.write(pdf) == pdf.size();
}

bool SaveReportPdf(const QString& path, const ReportDocument& document, QPromise<bool>* promise) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Painted straight into the file: a report of thousands of pages is not held in memory.
  if (!Paint(document, file, promise)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace ravelin::forms
