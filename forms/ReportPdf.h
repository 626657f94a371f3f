// SPDX-License-Identifier: Apache-2.0
// The record of a check painted as PDF: A4 across, every page with the
// title, the check time and "Seite k von n" at its top, the column heads
// repeated, no row split across pages unless it is taller than a page. The
// rows are measured first (each wrapped text laid out once), the pages planned
// (record/PagePlan.h), then each page painted with one QPainter on a
// QPdfWriter, in order.
#pragma once

#include <QString>

#include "record/ReportModel.h"

class QIODevice;
template <typename T>
class QPromise;

namespace ravelin::forms {

// Paints `document` to `out`. Uses no window: may run on any thread. With a
// `promise`, the pages are its progress range once planned (0 to n), each
// page painted its progress value, and its cancellation stops the painter
// between two rows' measures or two pages. False when stopped or when
// nothing could be written; then nothing was written to `out`. The result is
// not added to `promise`: that is its caller's.
bool WriteReportPdf(const ReportDocument& document, QIODevice& out, QPromise<bool>* promise = nullptr);

// The same to `path`, painted straight into a temporary file that replaces
// `path` only when everything was written; false leaves `path` as it was.
bool SaveReportPdf(const QString& path, const ReportDocument& document, QPromise<bool>* promise = nullptr);

}  // namespace ravelin::forms
