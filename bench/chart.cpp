// SPDX-License-Identifier: Apache-2.0
// The data window's chart on large archive answers: reading the rows into a
// series, opening a telegram of 200,000 records (file, table, grid, chart
// rows), showing the table, drawing the chart the first time, and redrawing
// it after a pan (the axis moved, the reduction made again, the view painted). References
// in the same run: the same pan on the 96 records of examples/E.DSfG, and a
// pan of a chart that holds all 200,000 points in one line series, as it
// would without the reduction per pixel column.
//
// An answer whose every record is its own DEL (2,500 and 20,000 DELs): the
// series made, the page shown and the time until the window answers a
// posted event once the page is opened. Time per DEL should stay flat from
// 2,500 to 20,000 (the ratio of the two totals near 8, not 64).
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_chart --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QLineSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/Series.h"
#include "forms/FDSfG_Nutzdaten.h"
#include "forms/FRavelin.h"
#include "forms/RavelinApp.h"
#include "forms/ScriptedDialogs.h"
#include "forms/Verlauf.h"
#include "forms/VerlaufView.h"
#include "telegram/UserDataTable.h"
#include "tests/support/UserDataRows.h"
#include "tools/fixture/TelegramFixture.h"

namespace {

using namespace ravelin;
using namespace ravelin::forms;

constexpr std::int64_t kStart = 1207137600;  // 02.04.2008, 12:00:00 UTC

// One value a minute with a daily swing and noise, every 50th disturbed, and
// a gap of an hour after every 20,000 records.
std::vector<std::vector<std::string>> Records(int count) {
  std::vector<std::vector<std::string>> records;
  records.reserve(static_cast<std::size_t>(count));
  std::int64_t t = kStart;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && i % 20000 == 0) t += 3600;
    const double value = 40 + 8 * std::sin(i * 2 * M_PI / 1440) + (i * 7919 % 23) * 0.1;
    char hex[16], number[32];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(t));
    std::snprintf(number, sizeof number, "%.1f bar", value);
    records.push_back({"caaad", number, hex, std::to_string(100000 + i), i % 50 == 0 ? "1" : "0", "8F3A"});
    t += 60;
  }
  return records;
}

test::OwnedRows Rows(int count) {
  std::vector<test::TextRow> rows;
  for (const auto& r : Records(count)) rows.push_back({r[0], r[1], TimeStampText(r[2]), r[3], r[4], r[5]});
  return test::RowsOf(rows);
}

struct Windows {
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  // Settings in the scratch folder: the benchmark neither reads nor changes those of whoever runs it.
  RavelinWindows windows =
      CreateWindows(dialogs, dir.filePath(QStringLiteral("ravelin")), dir.filePath(QStringLiteral("ravelin.conf")));
  TVerlauf* verlauf = nullptr;

  Windows() {
    TDSfG_Nutzdaten* data = windows.DSfG_Nutzdaten;
    data->resize(900, 560);
    data->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"))->setCurrentIndex(1);
    verlauf = data->findChild<TVerlauf*>(QStringLiteral("Verlauf"));
  }
};

// `count` records one minute apart, each its own DEL ("caaaa", "cbaaa", …) of one unit.
test::OwnedRows ManyDels(int count) {
  std::vector<test::TextRow> rows;
  std::int64_t t = kStart;
  for (int i = 0; i < count; ++i, t += 60) {
    std::string del = "c";
    for (int n = i, letter = 0; letter < 4; ++letter, n /= 26) del += static_cast<char>('a' + n % 26);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(t));
    rows.push_back({del, std::to_string(40 + i % 7) + ".5 bar", TimeStampText(hex), std::to_string(i), "0", "---"});
  }
  return test::RowsOf(rows);
}

void Paint(QChartView* view) {
  QCoreApplication::processEvents();  // the chart's layout and the scene's update requests
  view->viewport()->repaint();
}

void BM_MakeSeries(benchmark::State& state) {
  const test::OwnedRows rows = Rows(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(MakeChartData(ChartRecordsOf(rows.View())));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The open command on a telegram file of N records, with the data window's
// chart page not shown: file, reader, table, grid model and the chart's rows.
void BM_OpenTelegram(benchmark::State& state) {
  Windows w;
  fixture::TelegramParts parts;
  parts.records = Records(static_cast<int>(state.range(0)));
  const QString path = w.dir.filePath(QStringLiteral("large.DSfG"));
  {
    QFile file(path);
    const std::string bytes = fixture::BuildTelegram(parts);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
      state.SkipWithError("cannot write the telegram");
  }
  for (auto _ : state) {
    w.dialogs.QueueFile(path);
    w.windows.FrmMain->DSfG_OeffnenClick();
  }
  if (!w.dialogs.messages.empty()) state.SkipWithError(qPrintable(w.dialogs.messages.back().text));
}

// The data window shown on its "Tabelle" page with N rows: widening to fit
// the columns and the first paint of the grid (the reference for the chart's
// first drawing).
void BM_ShowTable(benchmark::State& state) {
  Windows w;
  w.windows.DSfG_Nutzdaten->findChild<QTabWidget*>(QStringLiteral("Tab_Nutzdaten"))->setCurrentIndex(0);
  const test::OwnedRows rows = Rows(static_cast<int>(state.range(0)));
  w.windows.DSfG_Nutzdaten->SetTable(rows.View());
  for (auto _ : state) {
    w.windows.DSfG_Nutzdaten->show();
    QCoreApplication::processEvents();
    w.windows.DSfG_Nutzdaten->repaint();
    state.PauseTiming();
    w.windows.DSfG_Nutzdaten->hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// The chart page shown for the first time after an open: series, reduction, first paint.
void BM_ShowChart(benchmark::State& state) {
  Windows w;
  const test::OwnedRows rows = Rows(static_cast<int>(state.range(0)));
  w.windows.DSfG_Nutzdaten->show();
  for (auto _ : state) {
    w.verlauf->SetRows(rows.View());  // shown: builds at once
    Paint(w.verlauf->View());
  }
}

// A pan by a tenth of the span, to and fro, each with a full repaint; at
// the full range (arg 1 = 0) or zoomed to a tenth of it (arg 1 = 1).
void BM_Pan(benchmark::State& state) {
  Windows w;
  const test::OwnedRows rows = Rows(static_cast<int>(state.range(0)));
  w.windows.DSfG_Nutzdaten->SetTable(rows.View());
  w.windows.DSfG_Nutzdaten->show();
  TVerlaufView* view = w.verlauf->View();
  Paint(view);
  const auto& points = w.verlauf->Data().series.at(0).points;
  const double first = points.front().time, last = points.back().time;
  double span = last - first;
  if (state.range(1) == 1) span /= 10;
  double from = first + (last - first - span) / 2;
  view->ShowRange(from, from + span);
  Paint(view);
  int step = 0;
  for (auto _ : state) {
    const double shift = (step++ % 2 == 0 ? 1 : -1) * span / 10;
    from += shift;
    view->ShowRange(from, from + span);
    Paint(view);
  }
}

// The reference without reduction: one line series of all N points, panned the same way.
void BM_PanAllPoints(benchmark::State& state) {
  const Series series = MakeChartData(ChartRecordsOf(Rows(static_cast<int>(state.range(0))).View())).series.at(0);
  auto* chart = new QChart;
  auto* line = new QLineSeries;
  QList<QPointF> points;
  for (const SeriesPoint& p : series.points) points.append(QPointF(p.time, p.value));
  line->replace(points);
  chart->addSeries(line);
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  line->attachAxis(x);
  line->attachAxis(y);
  y->setRange(20, 60);
  QChartView view(chart);
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(880, 470);
  view.show();
  const double first = series.points.front().time, last = series.points.back().time, span = last - first;
  double from = first;
  x->setRange(from, from + span);
  Paint(&view);
  int step = 0;
  for (auto _ : state) {
    from += (step++ % 2 == 0 ? 1 : -1) * span / 10;
    x->setRange(from, from + span);
    Paint(&view);
  }
}

void BM_MakeSeriesManyDels(benchmark::State& state) {
  const test::OwnedRows rows = ManyDels(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(MakeChartData(ChartRecordsOf(rows.View())));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The chart page of an answer of N DELs shown for the first time: series,
// chooser, the Qt series of those shown and the first paint.
void BM_ShowChartManyDels(benchmark::State& state) {
  Windows w;
  const test::OwnedRows rows = ManyDels(static_cast<int>(state.range(0)));
  w.windows.DSfG_Nutzdaten->show();
  for (auto _ : state) {
    w.verlauf->SetRows(rows.View());  // shown: builds at once
    Paint(w.verlauf->View());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// From opening the data window on its "Verlauf" page with an answer of N DELs
// to the moment it handles an event posted just before: how long the window
// does not answer.
void BM_AnswerAfterOpeningManyDels(benchmark::State& state) {
  Windows w;
  const test::OwnedRows rows = ManyDels(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    w.windows.DSfG_Nutzdaten->hide();
    QCoreApplication::processEvents();
    w.windows.DSfG_Nutzdaten->SetTable(rows.View());  // hidden: the chart waits until shown
    state.ResumeTiming();
    bool answered = false;
    QMetaObject::invokeMethod(qApp, [&answered] { answered = true; }, Qt::QueuedConnection);
    w.windows.DSfG_Nutzdaten->show();
    while (!answered) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MakeSeriesManyDels)->Arg(2500)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowChartManyDels)->Arg(2500)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerAfterOpeningManyDels)->Arg(2500)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeSeries)->Arg(96)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTelegram)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShowTable)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowChart)->Arg(96)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pan)->Args({96, 0})->Args({200000, 0})->Args({200000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanAllPoints)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  ScriptedDialogs dialogs;
  int qtArgc = 1;
  TApplication application(qtArgc, argv, dialogs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
