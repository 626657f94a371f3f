// SPDX-License-Identifier: Apache-2.0
#include "check/Station.h"

#include "core/Text.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

namespace {

std::string Shown(const std::string& cp1252) { return VisibleText(Cp1252ToUtf8(cp1252)); }

// The header's identification as key lines are compared with it.
std::optional<std::string> HeaderIdentification(const TelegrammInfo& info) {
  // No identification field gives nullopt, which makes StationRemark return "".
  if (!info.AbsenderKennung) return std::nullopt;
  const std::string& id = *info.AbsenderKennung;
  // Blanks are trimmed as in key files; an empty extraction becomes "", which still takes part in
  // the comparison.
  return ExtractField(id.c_str(), static_cast<int>(id.size()), '\0', '\0', FieldBlanks::KeyFile)
      .value_or(std::string());
}

}  // namespace

KeyStation StationOfKeyLine(const TelegrammInfo& info, char address, const std::string& identification) {
  // A line without identification names no station, so the header's identification, or "" without
  // one, stands in and fromHeader is set.
  if (identification.empty()) return {address, info.AbsenderKennung.value_or(std::string()), true, false};
  return {address, identification, false, false};
}

KeyStation StationOfTypedKey(const TelegrammInfo& info) {
  return {info.Absender, info.AbsenderKennung.value_or(std::string()), true, true};
}

std::string StationRemark(const TelegrammInfo& info, const std::optional<KeyStation>& station) {
  // Nothing to compare when the station already comes from the header.
  if (!station || station->fromHeader) return "";
  const std::optional<std::string> header = HeaderIdentification(info);
  // The trimmed header is compared, but the remark shows the header bytes untrimmed.
  if (!header || *header == station->identification) return "";
  return "Kennung im Kopf „" + Shown(*info.AbsenderKennung) + "“, Schlüssel von „" + Shown(station->identification) +
         "“";
}

std::string StationSourceText(const std::optional<KeyStation>& station) {
  // Text only for header-derived stations; typedKey picks between the two wordings.
  if (!station || !station->fromHeader) return "";
  return station->typedKey ? "Station nach dem Kopf (Schlüssel eingegeben)"
                           : "Station nach dem Kopf (Schlüssel ohne Kennung)";
}

std::string WithRemark(const std::string& message, const std::string& remark) {
  // An empty remark leaves the message unchanged; otherwise the remark follows an en dash with a
  // space on each side.
  return remark.empty() ? message : message + " – " + remark;
}

}  // namespace ravelin
