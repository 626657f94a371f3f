// Writing the record of a batch check: the report as PDF (Qt's rich text on
// a PDF writer, A4) and any bytes (the report's HTML, the CSV) to a file that
// is either complete or not there at all.
#pragma once

#include <string>

#include <QString>

class QIODevice;

namespace ravelin::forms {

// Lays out `html` on A4 landscape pages and writes them as PDF to `out`.
// The document gets no page size of its own, so Qt numbers the pages.
// False when nothing could be written.
bool WriteReportPdf(const std::string& html, QIODevice& out);

// Writes `bytes`, or the PDF of the report `html`, to `path` through a
// temporary file that replaces `path` only when everything was written.
bool SaveBytes(const QString& path, const std::string& bytes);
bool SaveReportPdf(const QString& path, const std::string& html);

}  // namespace ravelin::forms
