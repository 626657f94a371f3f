// Writing the record of a batch check to files: any bytes (the report's HTML,
// the CSV) to a file that is either complete or not there at all, and how far
// a PDF is (forms/ReportPdf.h paints it).
#pragma once

#include <atomic>
#include <string>

#include <QString>

namespace ravelin::forms {

// How far a PDF is, for a window that shows it while another thread writes:
// the pages painted and in all (0 until the pages are planned), and a request
// to stop, after which nothing more is written and the writing fails.
struct PdfProgress {
  std::atomic<int> pagesDone{0};
  std::atomic<int> pages{0};
  std::atomic<bool> stop{false};
};

// Writes `bytes` to `path` through a temporary file that replaces `path`
// only when everything was written.
bool SaveBytes(const QString& path, const std::string& bytes);

}  // namespace ravelin::forms
