// SPDX-License-Identifier: Apache-2.0
#include "forms/Verlauf.h"

#include <QCategoryAxis>
#include <QChart>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "chart/SeriesDraw.h"
#include "chart/TimeAxis.h"
#include "core/Text.h"
#include "forms/UiDialogs.h"
#include "forms/VerlaufView.h"

namespace ravelin::forms {

namespace {

const QColor kLineColour(0x20, 0x6f, 0xb4);
const QColor kMarkColour(0xd6, 0x3a, 0x1a);
constexpr int kTickSpacing = 80;       // pixels per time label at most
constexpr int kDotSpacing = 14;        // points at least this far apart on average are drawn as dots too
constexpr int kValueTickSpacing = 60;  // pixels per value label at least
constexpr double kHoverRadius = 8;     // pixels
constexpr double kSmallestSpan = 10;   // seconds the time axis shows at least

const char* const kSaveCaption = "Bild speichern";
const char* const kSaveFilter = "PNG-Bild|*.png";
const char* const kSaveName = "Verlauf.png";
const char* const kSaveFailed = "Fehler beim Speichern des Bildes";

QList<QPointF> Points(const Series& series, const std::vector<std::size_t>& indices) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(indices.size()));
  for (std::size_t i : indices) points.append(QPointF(series.points[i].time, series.points[i].value));
  return points;
}

// A label of the core's time ticks as the axis draws it: its lines as rich text.
QString AxisLabel(const std::string& label) {
  return QString::fromStdString(label).toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

}  // namespace

TVerlauf::TVerlauf(UiDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Verlauf"));
  CreateChart();

  Chart_Verlauf = new TVerlaufView(chart_, timeAxis_, this);
  Chart_Verlauf->setObjectName(QStringLiteral("Chart_Verlauf"));
  L_Bedienung = new QLabel(QStringLiteral("Mausrad oder Rechteck ziehen: Zeitachse zoomen · rechte Maustaste "
                                          "ziehen oder Pfeiltasten: verschieben · Doppelklick: alles"),
                           this);
  L_Bedienung->setObjectName(QStringLiteral("L_Bedienung"));
  L_Bedienung->setWordWrap(true);
  L_Bedienung->setForegroundRole(QPalette::PlaceholderText);
  Bt_BildSpeichern = new QPushButton(QStringLiteral("Bild speichern…"), this);
  Bt_BildSpeichern->setObjectName(QStringLiteral("Bt_BildSpeichern"));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(L_Bedienung, 1);
  bottom->addWidget(Bt_BildSpeichern, 0, Qt::AlignRight | Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Chart_Verlauf, 1);
  layout->addLayout(bottom);

  connect(Bt_BildSpeichern, &QPushButton::clicked, this, &TVerlauf::Bt_BildSpeichernClick);
  connect(timeAxis_, &QValueAxis::rangeChanged, this, [this] { Redraw(); });
  // A new width of the plot changes the number of pixel columns and labels.
  connect(chart_, &QChart::plotAreaChanged, this, [this] { Redraw(); });
  connect(Chart_Verlauf, &TVerlaufView::pointerMoved, this, &TVerlauf::ShowPointAt);
  connect(Chart_Verlauf, &TVerlaufView::pointerLeft, this, &TVerlauf::HidePoint);
}

void TVerlauf::CreateChart() {
  chart_ = new QChart;
  chart_->setLocalizeNumbers(true);
  chart_->setLocale(QLocale(QLocale::German, QLocale::Germany));
  chart_->legend()->setAlignment(Qt::AlignBottom);
  QFont titleFont = font();
  titleFont.setBold(false);
  chart_->setTitleFont(titleFont);
  chart_->setMargins(QMargins(6, 6, 12, 6));

  timeAxis_ = new QCategoryAxis(chart_);
  timeAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  timeAxis_->setTitleText(QStringLiteral("Datum / Zeit (UTC)"));
  valueAxis_ = new QValueAxis(chart_);
  chart_->addAxis(timeAxis_, Qt::AlignBottom);
  chart_->addAxis(valueAxis_, Qt::AlignLeft);

  marks_ = new QScatterSeries(chart_);
  marks_->setName(QStringLiteral("Status ≠ 0"));
  marks_->setColor(kMarkColour);
  marks_->setBorderColor(kMarkColour.darker(130));
  marks_->setMarkerSize(10);
  LineSeries(0);  // the first line, for the legend; it also puts the marks on top
}

// The line series `index`, made when there are not yet so many. The marks are
// added again behind each new line so that they stay on top of all lines.
QLineSeries* TVerlauf::LineSeries(std::size_t index) {
  while (lines_.size() <= index) {
    auto* line = new QLineSeries(chart_);
    line->setName(QStringLiteral("Inhalt"));
    line->setPen(QPen(kLineColour, 1.6));
    line->setColor(kLineColour);
    line->setMarkerSize(6);
    if (marks_->chart()) chart_->removeSeries(marks_);
    chart_->addSeries(line);
    chart_->addSeries(marks_);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(marks_)}) {
      series->attachAxis(timeAxis_);
      series->attachAxis(valueAxis_);
    }
    // One legend entry for all lines.
    if (!lines_.empty())
      for (QLegendMarker* marker : chart_->legend()->markers(line)) marker->setVisible(false);
    lines_.push_back(line);
    ShowMarksInLegend();
  }
  return lines_[index];
}

void TVerlauf::ShowMarksInLegend() {
  for (QLegendMarker* marker : chart_->legend()->markers(marks_)) marker->setVisible(anyDisturbed_);
}

void TVerlauf::SetRows(const std::vector<UserDataRow>& rows) {
  rows_ = rows;
  built_ = false;
  if (isVisible()) Build();
}

void TVerlauf::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Build();
}

void TVerlauf::Build() {
  if (built_) return;
  built_ = true;
  HidePoint();
  series_ = MakeSeries(rows_);

  // The note above the chart, one line per reason, so that a narrow window cuts none.
  QStringList title;
  if (series_.points.empty()) title << QStringLiteral("Keine Datensätze mit Zahlenwert");
  const std::string note = SeriesNote(series_);
  if (!note.empty()) title << QString::fromStdString(note).toHtmlEscaped().split(QStringLiteral("; "));
  chart_->setTitle(title.join(QStringLiteral("<br>")));
  // An axis title is drawn as rich text; the unit comes from a cell.
  valueAxis_->setTitleText(series_.unit.empty() ? QStringLiteral("Inhalt")
                                                : QString::fromStdString(VisibleText(series_.unit)).toHtmlEscaped());
  anyDisturbed_ =
      std::any_of(series_.points.begin(), series_.points.end(), [](const SeriesPoint& p) { return p.disturbed; });
  ShowMarksInLegend();
  Bt_BildSpeichern->setEnabled(!series_.points.empty());

  double from = 0, to = 86400;  // an empty chart shows a day
  if (!series_.points.empty()) {
    from = series_.points.front().time;
    to = series_.points.back().time;
    // A little room at both ends, so that the first and last point are not on the frame.
    const double margin = to > from ? (to - from) * 0.02 : std::max(series_.usualInterval, 1800.0);
    from -= margin;
    to += margin;
  }
  Chart_Verlauf->SetFullRange(from, to, kSmallestSpan);
  if (timeAxis_->min() == from && timeAxis_->max() == to)
    Redraw();  // the same range: no signal
  else
    Chart_Verlauf->ShowAll();
}

void TVerlauf::Redraw() {
  if (redrawing_ || !built_) return;
  redrawing_ = true;
  const double from = timeAxis_->min(), to = timeAxis_->max();
  const int columns = std::max(1, static_cast<int>(chart_->plotArea().width()));
  const DrawPlan plan = PlanDrawing(series_, from, to, columns);

  std::size_t inView = 0;
  for (const auto& line : plan.lines) inView += line.size();
  const bool dots = !plan.reduced && inView * kDotSpacing <= static_cast<std::size_t>(columns);
  for (std::size_t i = 0; i < std::max(plan.lines.size(), lines_.size()); ++i) {
    QLineSeries* line = LineSeries(i);
    line->setPointsVisible(dots);
    if (i < plan.lines.size())
      line->replace(Points(series_, plan.lines[i]));
    else if (line->count() > 0)
      line->clear();
  }
  marks_->replace(Points(series_, plan.marks));
  if (plan.hasValues) SetValueRange(plan.low, plan.high);
  SetTimeTicks(from, to);
  redrawing_ = false;
}

void TVerlauf::SetValueRange(double low, double high) {
  // A little room, so that the lowest and highest point do not lie on the frame.
  double room = (high - low) * 0.03;
  if (!std::isfinite(low - room) || !std::isfinite(high + room)) room = 0;
  const int maxTicks = std::clamp(static_cast<int>(chart_->plotArea().height()) / kValueTickSpacing + 1, 3, 11);
  const ValueScale scale = NiceValueScale(low - room, high + room, maxTicks);
  valueAxis_->setRange(scale.min, scale.max);
  valueAxis_->setTickCount(scale.ticks);
  valueAxis_->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
}

void TVerlauf::SetTimeTicks(double from, double to) {
  for (const QString& label : timeAxis_->categoriesLabels()) timeAxis_->remove(label);
  timeAxis_->setStartValue(from);
  const int maxTicks = std::max(2, static_cast<int>(chart_->plotArea().width()) / kTickSpacing);
  QStringList seen;
  for (const TimeTick& tick : TimeTicks(from, to, maxTicks)) {
    // The axis keeps only one category per label: a time that comes again on
    // another day is told apart by invisible zero-width spaces.
    QString label = AxisLabel(tick.label);
    while (seen.contains(label)) label += QChar(0x200B);
    seen << label;
    timeAxis_->append(label, tick.at);
  }
}

void TVerlauf::ShowPointAt(QPoint position) {
  const QRectF plot = chart_->plotArea();
  const double pixelsPerSecond = plot.width() / (timeAxis_->max() - timeAxis_->min());
  const double pixelsPerValue = plot.height() / (valueAxis_->max() - valueAxis_->min());
  const QPointF scene = Chart_Verlauf->mapToScene(position);
  const double time = timeAxis_->min() + (scene.x() - plot.left()) / pixelsPerSecond;
  const double value = valueAxis_->max() - (scene.y() - plot.top()) / pixelsPerValue;
  const auto nearest = NearestPoint(series_, time, value, pixelsPerSecond, pixelsPerValue, kHoverRadius);
  if (!nearest || !plot.adjusted(-kHoverRadius, -kHoverRadius, kHoverRadius, kHoverRadius).contains(scene)) {
    HidePoint();
    return;
  }
  VisibleStyle keepLines;
  keepLines.keepLineEnds = true;
  hoverText_ = QString::fromStdString(VisibleText(PointText(rows_[series_.points[*nearest].row]), keepLines));
  QToolTip::showText(Chart_Verlauf->mapToGlobal(position), Qt::convertFromPlainText(hoverText_), Chart_Verlauf);
}

void TVerlauf::HidePoint() {
  if (hoverText_.isEmpty()) return;
  hoverText_.clear();
  QToolTip::hideText();
}

void TVerlauf::Bt_BildSpeichernClick() {
  const std::optional<QString> path = dialogs_.SaveFile(this, QString::fromUtf8(kSaveCaption),
                                                        QString::fromUtf8(kSaveFilter), QString::fromUtf8(kSaveName));
  if (!path) return;
  HidePoint();
  QImage image(Chart_Verlauf->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  Chart_Verlauf->render(&painter);
  painter.end();
  // Written beside the target and renamed at the end, so that a failure leaves no half picture.
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
    dialogs_.Message(this, QString::fromUtf8(kSaveCaption), QString::fromUtf8(kSaveFailed));
}

}  // namespace ravelin::forms
