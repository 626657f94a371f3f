// SPDX-License-Identifier: Apache-2.0
// The record of a check painted as PDF: A4 across, every page with the
// title, the check time and "Seite k von n" at its top, the column heads
// repeated, no row split across pages unless it is taller than a page. The
// rows are measured first (each wrapped text laid out once), the pages planned
// (record/PagePlan.h), then each page painted with QPainter on a QPdfWriter;
// a long report in two halves at once, on two threads, joined into one file
// (forms/PdfJoin.h).
#pragma once

#include <QString>

#include "forms/BatchExport.h"
#include "record/ReportModel.h"

class QIODevice;

namespace ravelin::forms {

// Paints `document` to `out`. Uses no window: may run on any thread, and
// starts one more for a long report. False when stopped through `progress`
// or when nothing could be written; then nothing was written to `out`.
bool WriteReportPdf(const ReportDocument& document, QIODevice& out, PdfProgress* progress = nullptr);

// The same to `path`, through a temporary file that replaces `path` only
// when everything was written.
bool SaveReportPdf(const QString& path, const ReportDocument& document, PdfProgress* progress = nullptr);

}  // namespace ravelin::forms
