// SPDX-License-Identifier: Apache-2.0
#include "forms/Verlauf.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "chart/SeriesDraw.h"
#include "chart/TimeAxis.h"
#include "core/Text.h"
#include "forms/Settings.h"
#include "forms/UiDialogs.h"
#include "forms/VerlaufView.h"

namespace ravelin::forms {

namespace {

// The series' colours, in the order of the DELs; red stays for the marks.
const QColor kSeriesColours[] = {QColor(0x20, 0x6f, 0xb4), QColor(0x2e, 0x8b, 0x3e), QColor(0x8e, 0x44, 0xad),
                                 QColor(0xb0, 0x7a, 0x00), QColor(0x0e, 0x9a, 0xa7), QColor(0x6d, 0x4c, 0x41),
                                 QColor(0xc2, 0x18, 0x5b), QColor(0x55, 0x55, 0x55)};
// Every series' marks share this colour, so the legend needs only one entry for them.
const QColor kMarkColour(0xd6, 0x3a, 0x1a);
constexpr int kTickSpacing = 80;       // pixels per time label at most
constexpr int kDotSpacing = 14;        // points at least this far apart on average are drawn as dots too
constexpr int kValueTickSpacing = 60;  // pixels per value label at least
constexpr double kHoverRadius = 8;     // pixels
constexpr double kSmallestSpan = 10;   // seconds the time axis shows at least
constexpr int kChooserWidth = 170;     // pixels of the list of DELs

// The user-visible texts, kept as UTF-8 and converted with fromUtf8 where they are used.
const char* const kSaveCaption = "Bild speichern";
const char* const kSaveFilter = "PNG-Bild|*.png";
const char* const kSaveFailed = "Fehler beim Speichern des Bildes";
// The legend name of every marks series; UpdateLegend shows it at most once.
const char* const kMarksName = "Status ≠ 0";

// Wraps after the last of the eight colours: series 8 gets the colour of series 0.
QColor SeriesColour(std::size_t index) { return kSeriesColours[index % std::size(kSeriesColours)]; }

// Passes the core's UTF-8 text through VisibleText before it reaches a widget.
QString Visible(const std::string& utf8) { return QString::fromStdString(VisibleText(utf8)); }

// Picks only the points whose indices a drawing plan chose, in that order, as time and value
// pairs. Every index must lie within series.points.
QList<QPointF> Points(const Series& series, const std::vector<std::size_t>& indices) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(indices.size()));
  for (std::size_t i : indices) points.append(QPointF(series.points[i].time, series.points[i].value));
  return points;
}

// A label of the core's time ticks as the axis draws it: its lines as rich text.
QString AxisLabel(const std::string& label) {
  // Escaped first, so that a "<" in a label stays text. Then each line feed becomes "<br>": "x\ny"
  // becomes "x<br>y".
  return QString::fromStdString(label).toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// A DEL as part of a file name: characters that a file system refuses or
// that would change the folder become "_".
QString FileNamePart(QString text) {
  // Checks each UTF-16 unit. Control characters and the nine reserved characters become "_" one by
  // one; spaces and dots are kept. For example, "7:1/2" becomes "7_1_2".
  for (QChar& c : text)
    if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  return text;
}

}  // namespace

TVerlauf::TVerlauf(UiDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Verlauf"));
  // Must come first: the view made next is given chart_ and timeAxis_.
  CreateChart();

  Chart_Verlauf = new TVerlaufView(chart_, timeAxis_, this);
  Chart_Verlauf->setObjectName(QStringLiteral("Chart_Verlauf"));
  auto* chooserLabel = new QLabel(QStringLiteral("Reihen (DEL):"), this);
  Lst_Reihen = new QListWidget(this);
  Lst_Reihen->setObjectName(QStringLiteral("Lst_Reihen"));
  Lst_Reihen->setFixedWidth(kChooserWidth);
  Lst_Reihen->setUniformItemSizes(true);  // a list of thousands of DELs is laid out without measuring each
  chooserLabel->setBuddy(Lst_Reihen);
  L_Bedienung = new QLabel(QStringLiteral("Mausrad oder Rechteck ziehen: Zeitachse zoomen · rechte Maustaste "
                                          "ziehen oder Pfeiltasten: verschieben · Doppelklick: alles"),
                           this);
  L_Bedienung->setObjectName(QStringLiteral("L_Bedienung"));
  L_Bedienung->setWordWrap(true);
  // The PlaceholderText role greys the hint in the style's placeholder colour.
  L_Bedienung->setForegroundRole(QPalette::PlaceholderText);
  Bt_BildSpeichern = new QPushButton(QStringLiteral("Bild speichern…"), this);
  Bt_BildSpeichern->setObjectName(QStringLiteral("Bt_BildSpeichern"));

  auto* chooser = new QVBoxLayout;
  chooser->addWidget(chooserLabel);
  chooser->addWidget(Lst_Reihen, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Chart_Verlauf, 1);
  middle->addLayout(chooser);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(L_Bedienung, 1);
  bottom->addWidget(Bt_BildSpeichern, 0, Qt::AlignRight | Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);

  connect(Bt_BildSpeichern, &QPushButton::clicked, this, &TVerlauf::Bt_BildSpeichernClick);
  connect(Lst_Reihen, &QListWidget::itemChanged, this, &TVerlauf::ChooserChanged);
  // The series hold only the points planned for the current range and width, so every range
  // change, whether by zoom, pan or Build, plans and fills them again.
  connect(timeAxis_, &QValueAxis::rangeChanged, this, [this] { Redraw(); });
  // A new width of the plot changes the number of pixel columns and labels.
  connect(chart_, &QChart::plotAreaChanged, this, [this] { Redraw(); });
  // The view reports positions in its own coordinates; ShowPointAt maps them into the scene.
  connect(Chart_Verlauf, &TVerlaufView::pointerMoved, this, &TVerlauf::ShowPointAt);
  connect(Chart_Verlauf, &TVerlaufView::pointerLeft, this, &TVerlauf::HidePoint);
}

TVerlauf::~TVerlauf() = default;

void TVerlauf::CreateChart() {
  chart_ = new QChart;
  // Axis labels use the German decimal comma, whatever the system's locale.
  chart_->setLocalizeNumbers(true);
  chart_->setLocale(QLocale(QLocale::German, QLocale::Germany));
  chart_->legend()->setAlignment(Qt::AlignBottom);
  QFont titleFont = font();
  titleFont.setBold(false);
  chart_->setTitleFont(titleFont);
  chart_->setMargins(QMargins(6, 6, 12, 6));

  // A category axis, with the time in seconds as its values: SetTimeTicks sets its labels by hand
  // at the times the core's tick planner chooses.
  timeAxis_ = new QCategoryAxis(chart_);
  timeAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  timeAxis_->setTitleText(QStringLiteral("Datum / Zeit (UTC)"));
  chart_->addAxis(timeAxis_, Qt::AlignBottom);
  // Side 0 is the left axis and side 1 the right; AxisPlan's side numbers index this array.
  for (int side = 0; side < 2; ++side) {
    valueAxes_[side] = new QValueAxis(chart_);
    chart_->addAxis(valueAxes_[side], side == 0 ? Qt::AlignLeft : Qt::AlignRight);
  }
  // The right axis appears only when a second unit is in use (see ApplyChoice).
  valueAxes_[1]->setVisible(false);
  valueAxes_[1]->setGridLineVisible(false);  // the left axis' grid serves both
}

// Without this call, the picture folder is remembered only while this window lives, in
// sessionFolder_.
void TVerlauf::UseSettings(const QString& settingsFile) { settings_ = std::make_unique<Settings>(settingsFile); }

// Only marks the data as stale. A window that is not visible builds at its next showing, so a
// hidden tab computes no series.
void TVerlauf::SetRows(const UserDataView& rows) {
  rows_ = rows;
  built_ = false;
  if (isVisible()) Build();
}

// Only remembered, for the picture's file name and heading; nothing is redrawn.
void TVerlauf::SetTelegram(const QString& path, const QString& sender, const QString& identification) {
  telegramPath_ = path;
  sender_ = sender;
  identification_ = identification;
}

// Build returns at once unless SetRows came since the last build.
void TVerlauf::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Build();
}

void TVerlauf::RemoveSeries() {
  chart_->removeAllSeries();  // deletes them
  // The Drawn entries pointed at the series just deleted; clearing them keeps anything from using
  // them.
  drawn_.clear();
  made_.clear();
}

// Runs once per SetRows, guarded by built_. The order matters: the tooltip and old series go
// before the data is replaced, and drawn_ is sized before ApplyChoice makes Qt series through
// Line.
void TVerlauf::Build() {
  if (built_) return;
  built_ = true;
  HidePoint();
  RemoveSeries();
  axes_ = AxisPlan();
  data_ = MakeChartData(ChartRecordsOf(rows_));
  chosen_ = InitialChoice(data_);
  drawn_.resize(data_.series.size());  // the Qt series are made by ApplyChoice, for the chosen only
  FillChooser();

  double from = 0, to = 86400;  // an empty chart shows a day
  double usual = 0;
  bool any = false;
  for (const Series& series : data_.series) {
    if (series.points.empty()) continue;
    // Takes front and back as the earliest and latest points, so it relies on each series' points
    // being in time order.
    from = any ? std::min(from, series.points.front().time) : series.points.front().time;
    to = any ? std::max(to, series.points.back().time) : series.points.back().time;
    usual = std::max(usual, series.usualInterval);
    any = true;
  }
  if (any) {
    // A little room at both ends, so that the first and last point are not on the frame.
    const double margin = to > from ? (to - from) * 0.02 : std::max(usual, 1800.0);
    from -= margin;
    to += margin;
  }
  // Comes before the range: Redraw needs the axis plan and the Qt series.
  ApplyChoice();
  Chart_Verlauf->SetFullRange(from, to, kSmallestSpan);
  if (timeAxis_->min() == from && timeAxis_->max() == to)
    Redraw();  // the same range: no signal
  else
    Chart_Verlauf->ShowAll();
}

// While filling_ is set, ChooserChanged ignores the itemChanged signals that the icons, flags and
// check states below send.
void TVerlauf::FillChooser() {
  filling_ = true;
  Lst_Reihen->clear();
  // The names go in at once: one insertion for the list, not one per DEL.
  QStringList names;
  names.reserve(static_cast<qsizetype>(data_.series.size()));
  for (const Series& series : data_.series) names << Visible(SeriesName(series));
  Lst_Reihen->addItems(names);
  // A flag per series makes each row's check a single lookup instead of a search through chosen_.
  std::vector<bool> chosen(data_.series.size(), false);
  for (std::size_t index : chosen_) chosen[index] = true;
  // One swatch per colour, however many DELs there are.
  std::vector<QIcon> swatches;
  for (std::size_t colour = 0; colour < std::size(kSeriesColours); ++colour) {
    QPixmap swatch(12, 12);
    swatch.fill(SeriesColour(colour));
    swatches.emplace_back(swatch);
  }
  // Row i shows series i; ChooserChanged and Choose rely on that.
  for (std::size_t i = 0; i < data_.series.size(); ++i) {
    QListWidgetItem* item = Lst_Reihen->item(static_cast<int>(i));
    item->setIcon(swatches[i % swatches.size()]);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(chosen[i] ? Qt::Checked : Qt::Unchecked);
  }
  // The current row only gives the keyboard a starting place; it chooses nothing.
  if (Lst_Reihen->count() > 0) Lst_Reihen->setCurrentRow(0);
  filling_ = false;
}

// Only a real change of the check goes on. A change of text or icon, or a check that already
// matches chosen_, returns early. A newly checked series goes last, so chosen_ keeps the order of
// the clicks.
void TVerlauf::ChooserChanged(QListWidgetItem* item) {
  if (filling_) return;
  const std::size_t index = static_cast<std::size_t>(Lst_Reihen->row(item));
  const auto at = std::find(chosen_.begin(), chosen_.end(), index);
  if (item->checkState() == Qt::Checked && at == chosen_.end())
    chosen_.push_back(index);
  else if (item->checkState() != Qt::Checked && at != chosen_.end())
    chosen_.erase(at);
  else
    return;
  ApplyChoice();
  Redraw();
}

// Builds first, so the indices refer to the current data. Indices out of range and repeats are
// dropped, the first occurrence keeping its place: {3, 1, 3, 99} with five series gives {3, 1}.
void TVerlauf::Choose(const std::vector<std::size_t>& chosen) {
  Build();
  chosen_.clear();
  std::vector<bool> on(data_.series.size(), false);
  for (std::size_t index : chosen)
    if (index < data_.series.size() && !on[index]) {
      on[index] = true;
      chosen_.push_back(index);
    }
  filling_ = true;
  for (int row = 0; row < Lst_Reihen->count(); ++row)
    Lst_Reihen->item(row)->setCheckState(on[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
  ApplyChoice();
  Redraw();
}

// Detaches everything first, because attachAxis adds to the axes already attached and a series
// moved to the other side would keep the old one. A hidden series is still attached, to the left
// axis, but made invisible.
void TVerlauf::AttachAll(QAbstractSeries* series, std::size_t index) {
  for (QAbstractAxis* axis : series->attachedAxes()) series->detachAxis(axis);
  series->attachAxis(timeAxis_);
  const int side = axes_.axis[index];
  series->attachAxis(valueAxes_[side == AxisPlan::kHidden ? 0 : side]);
  series->setVisible(side != AxisPlan::kHidden);
}

// Plans the axes for the choice and makes at least the first line, with its marks, of each chosen
// series. It then attaches every series made so far, so each follows the new plan.
void TVerlauf::ApplyChoice() {
  HidePoint();
  axes_ = PlanAxes(data_, chosen_);
  // Every series' first line carries its legend entry.
  for (std::size_t index : chosen_) Line(index, 0);
  for (std::size_t i : made_) {
    for (QLineSeries* line : drawn_[i].lines) AttachAll(line, i);
    AttachAll(drawn_[i].marks, i);
  }
  for (int side = 0; side < 2; ++side) {
    // The plan lists one unit per side in use. The left axis is always visible; the right one only
    // when a second unit is used.
    const bool used = static_cast<std::size_t>(side) < axes_.units.size();
    valueAxes_[side]->setVisible(side == 0 || used);
    // An axis title is drawn as rich text; the unit comes from a cell.
    const std::string unit = used ? axes_.units[static_cast<std::size_t>(side)] : std::string();
    valueAxes_[side]->setTitleText(unit.empty() ? QStringLiteral("Inhalt") : Visible(unit).toHtmlEscaped());
  }

  // The notes above the chart, one line each, so that a narrow window cuts none.
  bool anyPoint = false;
  // The picture can be saved only when some chosen series has a point.
  for (std::size_t index : chosen_) anyPoint = anyPoint || !data_.series[index].points.empty();
  QStringList title;
  if (data_.series.empty())
    title << QStringLiteral("Keine Datensätze mit Zahlenwert");
  else if (chosen_.empty())
    title << QStringLiteral("Keine Reihe gewählt");
  const std::string note = SeriesNote(data_, chosen_);
  if (!note.empty()) title << Visible(note).toHtmlEscaped().split(QStringLiteral("; "));
  const std::string hidden = HiddenNote(data_, axes_);
  if (!hidden.empty()) title << Visible(hidden).toHtmlEscaped();
  const std::string more = MoreSeriesNote(data_, chosen_);
  if (!more.empty()) title << QString::fromStdString(more);
  // Joined with "<br>" because the chart title is drawn as rich text, which is also why the texts
  // from cells are escaped.
  chart_->setTitle(title.join(QStringLiteral("<br>")));
  Bt_BildSpeichern->setEnabled(anyPoint);
  UpdateLegend();
}

// Records the series in made_, which then lists, in the order they were made, every series that
// has Qt series; Line, Redraw and UpdateLegend walk it. The marks are not yet in the chart: Line
// adds them.
QScatterSeries* TVerlauf::MakeMarks(std::size_t series) {
  auto* marks = new QScatterSeries(chart_);
  marks->setName(QString::fromUtf8(kMarksName));
  marks->setColor(kMarkColour);
  marks->setBorderColor(kMarkColour.darker(130));
  marks->setMarkerSize(9);
  drawn_[series].marks = marks;
  made_.push_back(series);
  return marks;
}

// The line `index` of series `series`, made when there are not yet so many;
// the series' marks are made with its first line. The marks are added again
// behind each new line so that they stay on top.
QLineSeries* TVerlauf::Line(std::size_t series, std::size_t index) {
  Drawn& drawn = drawn_[series];
  while (drawn.lines.size() <= index) {
    auto* line = new QLineSeries(chart_);
    line->setName(Visible(SeriesName(data_.series[series])));
    const QColor colour = SeriesColour(series);
    line->setPen(QPen(colour, 1.6));
    line->setColor(colour);
    line->setMarkerSize(6);
    chart_->addSeries(line);
    drawn.lines.push_back(line);
    if (!drawn.marks) MakeMarks(series);
    // With no plan yet, the line stays unattached until ApplyChoice attaches it after planning.
    if (!axes_.axis.empty()) AttachAll(line, series);
    for (std::size_t i : made_) {
      QScatterSeries* marks = drawn_[i].marks;
      // Marks not yet in the chart are only added. Every re-added marks series is attached again
      // just below.
      if (marks->chart()) chart_->removeSeries(marks);
      chart_->addSeries(marks);
    }
    if (!axes_.axis.empty())
      for (std::size_t i : made_) AttachAll(drawn_[i].marks, i);
    // The new line's legend marker has to be hidden or shown at once.
    UpdateLegend();
  }
  return drawn.lines[index];
}

// Only the first line of a shown series gets a legend entry; its further lines carry the same name
// and stay out. Of the marks, only the first series in made_ whose shown points include a
// disturbed one gets an entry, so "Status ≠ 0" appears at most once.
void TVerlauf::UpdateLegend() {
  bool marksNamed = false;
  for (std::size_t i : made_) {
    const bool shown = !axes_.axis.empty() && axes_.axis[i] != AxisPlan::kHidden;
    for (std::size_t l = 0; l < drawn_[i].lines.size(); ++l)
      for (QLegendMarker* marker : chart_->legend()->markers(drawn_[i].lines[l])) marker->setVisible(shown && l == 0);
    // Marks not yet added to the chart have no legend markers.
    if (!drawn_[i].marks->chart()) continue;
    const Series& series = data_.series[i];
    const bool disturbed = shown && std::any_of(series.points.begin(), series.points.end(),
                                                [](const SeriesPoint& p) { return p.disturbed; });
    for (QLegendMarker* marker : chart_->legend()->markers(drawn_[i].marks))
      marker->setVisible(disturbed && !marksNamed);
    marksNamed = marksNamed || disturbed;
  }
  // A series just added keeps the legend's entries hidden until the legend is
  // laid out again; done now, so that the legend is whole once the choice is.
  chart_->legend()->layout()->activate();
}

void TVerlauf::Redraw() {
  // The axis and plot-area changes made below send signals that lead back here; redrawing_ makes
  // those calls return. Before Build there is nothing to draw.
  if (redrawing_ || !built_) return;
  redrawing_ = true;
  const double from = timeAxis_->min(), to = timeAxis_->max();
  // One column per pixel of plot width, at least one; PlanDrawing reduces each series to what
  // these columns can show.
  const int columns = std::max(1, static_cast<int>(chart_->plotArea().width()));
  bool hasValues[2] = {false, false};
  double low[2] = {0, 0}, high[2] = {0, 0};
  for (std::size_t s : made_) {
    Drawn& drawn = drawn_[s];
    const int side = axes_.axis[s];
    // A hidden series gives up its points, so it costs nothing to draw and does not widen any
    // value axis.
    if (side == AxisPlan::kHidden) {
      for (QLineSeries* line : drawn.lines)
        if (line->count() > 0) line->clear();
      if (drawn.marks->count() > 0) drawn.marks->clear();
      continue;
    }
    const Series& series = data_.series[s];
    const DrawPlan plan = PlanDrawing(series, from, to, columns);
    std::size_t inView = 0;
    for (const auto& line : plan.lines) inView += line.size();
    // For example, on 600 pixels, 40 points in view give 40 × 14 = 560 ≤ 600, so they are drawn as
    // dots; 50 points give 700 and only lines. A reduced plan never gets dots.
    const bool dots = !plan.reduced && inView * kDotSpacing <= static_cast<std::size_t>(columns);
    // Lines beyond the plan are emptied, not deleted, so the series keeps them for later views;
    // Line makes any that are missing.
    for (std::size_t i = 0; i < std::max(plan.lines.size(), drawn.lines.size()); ++i) {
      QLineSeries* line = Line(s, i);
      line->setPointsVisible(dots);
      if (i < plan.lines.size())
        line->replace(Points(series, plan.lines[i]));
      else if (line->count() > 0)
        line->clear();
    }
    drawn.marks->replace(Points(series, plan.marks));
    if (plan.hasValues) {
      // Each side's low and high cover every shown series on that axis within the current time
      // range, so the value axes follow the zoom.
      low[side] = hasValues[side] ? std::min(low[side], plan.low) : plan.low;
      high[side] = hasValues[side] ? std::max(high[side], plan.high) : plan.high;
      hasValues[side] = true;
    }
  }
  for (int side = 0; side < 2; ++side)
    if (hasValues[side]) SetValueRange(valueAxes_[side], low[side], high[side]);
  SetTimeTicks(from, to);
  redrawing_ = false;
}

void TVerlauf::SetValueRange(QValueAxis* axis, double low, double high) {
  // A little room, so that the lowest and highest point do not lie on the frame.
  double room = (high - low) * 0.03;
  // For example, low 0 and high 100 give 3 of room, so the scale asks for about −3 to 103. Where
  // adding the room would overflow a double, no room is added.
  if (!std::isfinite(low - room) || !std::isfinite(high + room)) room = 0;
  // One label per 60 pixels of height, plus one, kept between 3 and 11: a 300-pixel plot allows 6.
  const int maxTicks = std::clamp(static_cast<int>(chart_->plotArea().height()) / kValueTickSpacing + 1, 3, 11);
  const ValueScale scale = NiceValueScale(low - room, high + room, maxTicks);
  axis->setRange(scale.min, scale.max);
  axis->setTickCount(scale.ticks);
  // For example, 2 decimals gives "%.2f"; the chart's locale then writes the comma.
  axis->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
}

void TVerlauf::SetTimeTicks(double from, double to) {
  // Removes each old category by its label before the new ticks go in.
  for (const QString& label : timeAxis_->categoriesLabels()) timeAxis_->remove(label);
  timeAxis_->setStartValue(from);
  // At least two ticks: an 800-pixel plot allows ten labels.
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
  const QPointF scene = Chart_Verlauf->mapToScene(position);
  // The pointer still counts when it is up to kHoverRadius pixels outside the plot, so points on
  // the frame can be hovered.
  if (!plot.adjusted(-kHoverRadius, -kHoverRadius, kHoverRadius, kHoverRadius).contains(scene)) {
    HidePoint();
    return;
  }
  // Converting through pixels per second here, and pixels per value below, lets distances be
  // compared in screen pixels even between series on different axes.
  const double pixelsPerSecond = plot.width() / (timeAxis_->max() - timeAxis_->min());
  const double time = timeAxis_->min() + (scene.x() - plot.left()) / pixelsPerSecond;
  // The nearest point on screen among the series shown, each on its own axis.
  std::optional<std::size_t> best;
  double bestSquare = 0;
  std::size_t bestSeries = 0;
  for (std::size_t s = 0; s < data_.series.size(); ++s) {
    const int side = axes_.axis[s];
    if (side == AxisPlan::kHidden) continue;
    const QValueAxis* axis = valueAxes_[side];
    const double pixelsPerValue = plot.height() / (axis->max() - axis->min());
    // The value axis grows upwards: the plot's top edge is the axis' maximum.
    const double value = axis->max() - (scene.y() - plot.top()) / pixelsPerValue;
    const auto nearest = NearestPoint(data_.series[s], time, value, pixelsPerSecond, pixelsPerValue, kHoverRadius);
    if (!nearest) continue;
    const SeriesPoint& p = data_.series[s].points[*nearest];
    const double dx = (p.time - time) * pixelsPerSecond, dy = (p.value - value) * pixelsPerValue;
    // A strict comparison: at equal distance the series with the lower index wins.
    if (!best || dx * dx + dy * dy < bestSquare) {
      best = nearest;
      bestSquare = dx * dx + dy * dy;
      bestSeries = s;
    }
  }
  if (!best) {
    HidePoint();
    return;
  }
  VisibleStyle keepLines;
  keepLines.keepLineEnds = true;
  // keepLineEnds keeps the point text's line feeds. convertFromPlainText turns them into breaks
  // and escapes the rest for the rich-text tooltip. A non-empty hoverText_ marks the tooltip as
  // this window's.
  hoverText_ =
      QString::fromStdString(VisibleText(PointText(rows_, data_.series[bestSeries].points[*best].row), keepLines));
  QToolTip::showText(Chart_Verlauf->mapToGlobal(position), Qt::convertFromPlainText(hoverText_), Chart_Verlauf);
}

void TVerlauf::HidePoint() {
  // Hides only a tooltip that this window showed.
  if (hoverText_.isEmpty()) return;
  hoverText_.clear();
  QToolTip::hideText();
}

// For example, "/x/ab.DSfG" with exactly one shown DEL "a:1" gives "ab-a_1.png", and with several
// or none "ab-Verlauf.png". completeBaseName drops only the last suffix.
QString TVerlauf::ProposedPictureName() const {
  const QString telegram =
      telegramPath_.isEmpty() ? QStringLiteral("Telegramm") : QFileInfo(telegramPath_).completeBaseName();
  std::vector<std::size_t> shown;
  for (std::size_t index : chosen_)
    if (axes_.axis[index] != AxisPlan::kHidden) shown.push_back(index);
  const QString what = shown.size() == 1 ? FileNamePart(Visible(data_.series[shown.front()].del))
                                         : QStringLiteral("Verlauf");
  return telegram + QLatin1Char('-') + what + QStringLiteral(".png");
}

QStringList TVerlauf::PictureHeading() const {
  // The first line holds the file name, then the sender, and the identification only when a sender
  // is known. The second line lists the shown DELs in the order they were chosen.
  QString first = telegramPath_.isEmpty() ? QStringLiteral("Telegramm") : QFileInfo(telegramPath_).fileName();
  if (!sender_.isEmpty()) {
    first += QStringLiteral(" · Absender ") + sender_;
    if (!identification_.isEmpty()) first += QStringLiteral(" („") + identification_ + QStringLiteral("“)");
  }
  QStringList dels;
  for (std::size_t index : chosen_)
    if (axes_.axis[index] != AxisPlan::kHidden) dels << Visible(SeriesName(data_.series[index]));
  return {first, QStringLiteral("DEL: ") + dels.join(QStringLiteral(", "))};
}

void TVerlauf::Bt_BildSpeichernClick() {
  // The start is the stored folder, or without settings the folder used last in this session, else
  // the telegram's folder. With none of these, only the proposed name is given and the dialog
  // picks the folder.
  QString folder = settings_ ? settings_->PictureFolder() : sessionFolder_;
  if (folder.isEmpty() && !telegramPath_.isEmpty()) folder = QFileInfo(telegramPath_).absolutePath();
  const QString name = ProposedPictureName();
  const QString start = folder.isEmpty() ? name : QDir(folder).filePath(name);
  const std::optional<QString> path = dialogs_.SaveFile(this, QString::fromUtf8(kSaveCaption),
                                                        QString::fromUtf8(kSaveFilter), start);
  if (!path) return;
  HidePoint();
  const QString chosenFolder = QFileInfo(*path).absolutePath();
  // Remembered even when writing fails below.
  if (settings_) settings_->SetPictureFolder(chosenFolder);
  sessionFolder_ = chosenFolder;

  // The heading names the telegram, its sender and the DELs, above the chart.
  const QStringList heading = PictureHeading();
  const QFontMetrics metrics(font());
  const int margin = 6;
  // For example, two heading lines with a line spacing of 16 give 6 + 32 = 38 pixels above the
  // chart.
  const int headingHeight = margin + static_cast<int>(heading.size()) * metrics.lineSpacing();
  const QRect source = Chart_Verlauf->viewport()->rect();
  QImage image(source.width(), source.height() + headingHeight, QImage::Format_ARGB32_Premultiplied);
  // The heading stands on white, and the PNG has no transparent parts.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font());
  painter.setPen(Qt::black);
  // Each line is elided with "…" to the image's width, so a long list of DELs stays within the
  // picture.
  for (int line = 0; line < heading.size(); ++line)
    painter.drawText(QRect(margin, margin / 2 + line * metrics.lineSpacing(), image.width() - 2 * margin,
                           metrics.lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(heading[line], Qt::ElideRight, image.width() - 2 * margin));
  // Rendered at its own size below the heading, so the chart appears pixel for pixel as on screen.
  Chart_Verlauf->render(&painter, QRectF(QPointF(0, headingHeight), QSizeF(source.size())), source);
  painter.end();
  // Written beside the target and renamed at the end, so that a failure leaves no half picture.
  QSaveFile file(*path);
  // Failing to open, to encode or to rename gives the one message. Without commit, QSaveFile
  // discards its temporary file when it goes out of scope.
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
    dialogs_.Message(this, QString::fromUtf8(kSaveCaption), QString::fromUtf8(kSaveFailed));
}

}  // namespace ravelin::forms
