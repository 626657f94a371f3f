// Output formats of ravelin-cli.
#include "cli/Format.h"

#include <algorithm>
#include <array>

#include "check/View.h"
#include "core/Text.h"

namespace ravelin::cli {

using json = nlohmann::ordered_json;

std::string Printable(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) {
      out += '?';
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      out += '?';  // U+0080..U+009F
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

namespace {

// A one-byte text decoded for output, as it stands in the file (a byte of 0
// gives the one character U+0000).
json Letter(char letter) { return Cp1252ToUtf8(std::string(1, letter)); }

// Columns a UTF-8 text takes: one per code point.
std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::array<std::string, 6> DecodedRow(const UserDataRow& row) {
  std::array<std::string, 6> out;
  for (std::size_t c = 0; c < 6; ++c) out[c] = Cp1252ToUtf8(row.cells[c]);
  return out;
}

std::string Csv(const std::string& cell) {
  if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

json TelegramJson(const TelegrammInfo& info, int32_t userDataBytes, std::size_t records) {
  json t;
  t["receiver"] = Letter(info.Empfaenger);
  t["sender"] = (info.HeaderMaske & 0x0008) ? Letter(info.Absender) : json(nullptr);
  t["sender_id"] = info.AbsenderKennung ? json(Cp1252ToUtf8(*info.AbsenderKennung)) : json(nullptr);
  t["key_version"] = info.Sign_Version;
  t["signed"] = {{"year", info.Sign_Jahr},   {"month", info.Sign_Monat},   {"day", info.Sign_Tag},
                 {"hour", info.Sign_Stunde}, {"minute", info.Sign_Minute}, {"second", info.Sign_Sekunde}};
  t["r"] = Cp1252ToUtf8(info.Sign_Teil1);
  t["s"] = Cp1252ToUtf8(info.Sign_Teil2);
  t["user_data_bytes"] = userDataBytes;
  t["records"] = records;
  return t;
}

json CheckJson(const std::string& path, const CheckOutcome& outcome) {
  json o;
  o["file"] = path;
  o["intact"] = outcome.intact();
  o["message"] = outcome.finding.message;
  o["telegram"] = outcome.info ? TelegramJson(*outcome.info, outcome.userDataBytes, outcome.records) : json(nullptr);
  return o;
}

std::string ShowText(const TelegramFile& read) {
  const TelegramView v = MakeView(read.info);
  const std::array<std::pair<const char*, std::string>, 8> view = {{
      {"Empfänger", v.receiver},
      {"Absender", v.sender},
      {"Absender-Kennung", v.identification},
      {"Version", v.keyVersion},
      {"vom", v.date},
      {"um", v.time},
      {"Teil 1 ( R )", v.r},
      {"Teil 2 ( S )", v.s},
  }};
  std::string out;
  for (const auto& [label, value] : view) {
    out += label;
    out += ':';
    if (!value.empty()) out += ' ' + Printable(value);
    out += '\n';
  }
  out += '\n';

  std::vector<std::array<std::string, 6>> lines;
  std::array<std::string, 6> headings;
  for (std::size_t c = 0; c < 6; ++c) headings[c] = kUserDataHeadings[c];
  lines.push_back(headings);
  for (const UserDataRow& row : read.table) {
    auto cells = DecodedRow(row);
    for (auto& cell : cells) cell = Printable(cell);
    lines.push_back(cells);
  }
  std::array<std::size_t, 6> width{};
  for (const auto& line : lines)
    for (std::size_t c = 0; c < 6; ++c) width[c] = std::max(width[c], Width(line[c]));
  for (const auto& line : lines) {
    std::string text;
    for (std::size_t c = 0; c < 6; ++c) {
      text += line[c];
      if (c < 5) text += std::string(width[c] - Width(line[c]) + 2, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + '\n';
  }
  return out;
}

std::string ShowCsv(const TelegramFile& read) {
  std::string out;
  for (std::size_t c = 0; c < 6; ++c) out += (c ? ";" : "") + Csv(kUserDataHeadings[c]);
  out += "\r\n";
  for (const UserDataRow& row : read.table) {
    auto cells = DecodedRow(row);
    for (std::size_t c = 0; c < 6; ++c) out += (c ? ";" : "") + Csv(cells[c]);
    out += "\r\n";
  }
  return out;
}

json ShowJson(const TelegramFile& read) {
  json rows = json::array();
  for (const UserDataRow& row : read.table) {
    json cells = json::array();
    for (const auto& cell : DecodedRow(row)) cells.push_back(cell);
    rows.push_back(std::move(cells));
  }
  json headings = json::array();
  for (const char* h : kUserDataHeadings) headings.push_back(h);
  return {{"telegram", TelegramJson(read.info, read.where.NutzdatenLaenge, read.table.size())},
          {"headings", headings},
          {"rows", rows}};
}

std::string Dump(const json& value, int indent) {
  return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace ravelin::cli
