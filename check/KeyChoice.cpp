// SPDX-License-Identifier: Apache-2.0
#include "check/KeyChoice.h"

#include <map>

#include "check/Messages.h"
#include "core/MessageError.h"
#include "core/Text.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

namespace {

using Lines = std::vector<std::size_t>;

// The lines of `from` that `keep` keeps, or none.
template <typename Keep>
Lines Those(const Lines& from, const std::function<const SchluesselEintrag&(std::size_t)>& at, Keep keep) {
  // Keeps the order of `from`, so every step's result stays in file or register order.
  Lines kept;
  for (const std::size_t i : from)
    if (keep(at(i))) kept.push_back(i);
  return kept;
}

// Key-file bytes are CP1252, turned into UTF-8 and visible text for the note.
std::string Shown(const std::string& bytes) { return VisibleText(Cp1252ToUtf8(bytes)); }

std::string VersionName(const std::optional<int32_t>& version) {
  return version ? "Version " + std::to_string(*version) : std::string("Schlüssel ohne Version");
}

// How a key found only in a wider set differs from what the telegram asked
// for: another identification; another version than the telegram's where
// its station (the lines of the key's identification) lists that version or
// where the key names a version of its own.
std::string WiderNote(const KeyPreference& preference, const KeyRegister& keys, const KeyRequest& request,
                      const SchluesselEintrag& key) {
  std::string note;
  if (request.identification && key.Absenderkennung != *request.identification)
    note = "Kennung im Schlüssel: „" + Shown(key.Absenderkennung) + "“";
  // A key of the asked version needs no version note, only the identification note if any.
  if (key.Version == request.version) return note;
  bool listed = false;
  for (const std::size_t i : preference.address) {
    const SchluesselEintrag& line = keys.keys()[i].entry;
    // `listed` means the key's own identification also has a line with the telegram's version.
    // That line must then have failed, because this key was only reached in a wider set.
    listed = listed || (line.Absenderkennung == key.Absenderkennung && line.Version == request.version);
  }
  // A key without version fits any version, so it gets no version note unless the station lists
  // the asked one.
  if (!listed && !key.Version) return note;
  if (!note.empty()) note += "; ";
  // For example, telegram version 3 and a key of version 2 with no version-3 line for its
  // identification gives "Schlüsselversion 3 nicht im Register; geprüft mit Version 2".
  return note + "Schlüsselversion " + std::to_string(request.version) + (listed ? " passt nicht" : " nicht im Register") +
         "; geprüft mit " + VersionName(key.Version);
}

}  // namespace

KeyRequest RequestOf(const TelegrammInfo& info) {
  KeyRequest request;
  request.address = info.Absender;
  request.version = info.Sign_Version;
  if (info.AbsenderKennung) {
    const std::string& id = *info.AbsenderKennung;
    // A header field that trims to nothing still yields an identification, the empty string. The
    // step then prefers lines with an empty identification.
    request.identification =
        ExtractField(id.c_str(), static_cast<int>(id.size()), '\0', '\0', FieldBlanks::KeyFile).value_or(std::string());
  }
  return request;
}

KeyPreference PreferKeys(std::size_t count, const std::function<const SchluesselEintrag&(std::size_t)>& at,
                         const KeyRequest& request) {
  KeyPreference p;
  // Going through signed char gives the same number whether plain char is signed or not. For
  // example, byte 0xC1 becomes -63 on either platform.
  const int32_t address = static_cast<int32_t>(static_cast<signed char>(request.address));
  for (std::size_t i = 0; i < count; ++i)
    if (at(i).EADR == address) p.address.push_back(i);

  if (request.identification) {
    const std::string& wanted = *request.identification;
    // Example lines: 0 (A, "X", v1), 1 (A, "", v2), 2 (A, "X", no version). For a telegram from A
    // with "X" and v2, `address` is {0,1,2} and `identification` is {0,2}. No line has v2, so
    // `version` is {2}.
    p.identification = Those(p.address, at, [&](const SchluesselEintrag& e) { return e.Absenderkennung == wanted; });
    if (p.identification.empty())
      p.identification = Those(p.address, at, [](const SchluesselEintrag& e) { return e.Absenderkennung.empty(); });
  }
  if (p.identification.empty()) p.identification = p.address;

  p.version = Those(p.identification, at, [&](const SchluesselEintrag& e) { return e.Version == request.version; });
  if (p.version.empty())
    p.version = Those(p.identification, at, [](const SchluesselEintrag& e) { return !e.Version.has_value(); });
  // Each fallback ends in the previous set, so `version` is empty only when `address` is.
  if (p.version.empty()) p.version = p.identification;
  return p;
}

const SchluesselEintrag& PreferredKey(const std::vector<SchluesselEintrag>& table, const TelegrammInfo& info) {
  const KeyPreference p =
      PreferKeys(table.size(), [&](std::size_t i) -> const SchluesselEintrag& { return table[i]; }, RequestOf(info));
  // `version` can only be empty when no line has the address. The result refers into `table` and
  // stays valid only while the table is unchanged.
  if (p.version.empty()) throw MessageError(kKeinPassenderSchluessel);
  return table[p.version.front()];
}

bool IsStationKey(const SchluesselEintrag& line, const KeyRequest& request) {
  const bool ownIdentification = !request.identification || line.Absenderkennung.empty() ||
                                 line.Absenderkennung == *request.identification;
  return ownIdentification && (!line.Version || *line.Version == request.version);
}

KeyTrial TryKeys(const KeyRegister& keys, const TelegrammInfo& info, const VerifyWith& verify, Finding& finding) {
  const KeyRequest request = RequestOf(info);
  const auto at = [&](std::size_t i) -> const SchluesselEintrag& { return keys.keys()[i].entry; };
  const KeyPreference preference = PreferKeys(keys.keys().size(), at, request);
  KeyTrial trial;
  // Given when no line has the sender's address, or when no line of the station itself was tried.
  const Finding noKey{Verdict::NotCheckable, kKeinPassenderSchluessel, Reason::NoKey};
  if (preference.address.empty()) {
    trial.noKey = true;
    finding = noKey;
    return trial;
  }

  // The station's lines of any version: its own identification or none.
  const Lines ownLines = Those(preference.address, at, [&](const SchluesselEintrag& e) {
    return !request.identification || e.Absenderkennung.empty() || e.Absenderkennung == *request.identification;
  });
  // `try_emplace` reports `fresh` only for a key not seen before. Lines that recur in a later,
  // wider set, or that repeat a key, never call `verify` again.
  std::map<std::string, Finding> seen;  // equal keys are tried once, by KeyIdentity
  std::optional<Finding> firstOwn, falsch;
  // The sets grow wider, from the chosen version, to the chosen identification, to the station's
  // own lines of any version, to the whole address.
  const Lines* sets[] = {&preference.version, &preference.identification, &ownLines, &preference.address};
  for (std::size_t wider = 0; wider < 4; ++wider) {
    for (const std::size_t i : *sets[wider]) {
      const SchluesselEintrag& key = at(i);
      const bool own = IsStationKey(key, request);
      const auto [known, fresh] = seen.try_emplace(KeyIdentity(key.Key_x, key.Key_y));
      if (fresh) {
        trial.tried.push_back(i);
        known->second = verify(key);
        if (known->second.verdict == Verdict::Intact) {
          trial.verified = true;
          // Only a key found past the first set gets a note on how it differs.
          if (wider > 0) trial.note = WiderNote(preference, keys, request, key);
          finding = known->second;
          return trial;
        }
      }
      // A key tried before under another line counts for this one too.
      if (!own) continue;
      // FALSCH from any own key wins over an earlier own key's other verdict.
      if (known->second.verdict == Verdict::Falsch && !falsch) falsch = known->second;
      if (!firstOwn) firstOwn = known->second;
    }
  }
  if (falsch || firstOwn) {
    finding = falsch ? *falsch : *firstOwn;
    return trial;
  }
  trial.noKey = true;
  // Reaching here with `ownLines` non-empty means every line of the telegram's identification
  // carries another version.
  if (!ownLines.empty()) trial.missingVersion = request.version;
  finding = noKey;
  return trial;
}

}  // namespace ravelin
