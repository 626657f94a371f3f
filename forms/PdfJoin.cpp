// SPDX-License-Identifier: Apache-2.0
#include "forms/PdfJoin.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace ravelin::forms {

namespace {

// Blanks are PDF's white-space characters, NUL included; the readers below skip them between
// tokens.
bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Characters that can continue a name or number token, so that a digit run or an R glued to one is
// not taken for part of a reference.
bool IsRegular(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '+' || c == '-'; }

// Reads a whole number at `pos` after blanks; moves `pos` behind it.
bool ReadNumber(const std::string& s, std::size_t& pos, long long& value) {
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
  const std::size_t start = pos;
  value = 0;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < 12) value = value * 10 + (s[pos++] - '0');
  // True only when at least one digit was read and a non-digit or the end follows; from " 12 0 R"
  // at 0 it gives 12 with `pos` just behind "12".
  return pos > start && (pos == s.size() || !IsDigit(s[pos]));
}

// The reference "n 0 R" behind `key` in `text`, or 0.
int RefAfter(const std::string& text, const char* key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return 0;
  std::size_t pos = at + std::char_traits<char>::length(key);
  long long number = 0, generation = 0;
  // Only generation 0 is taken, as Qt writes it: "5 0 R" gives 5, while "5 1 R" or a missing R
  // gives 0, and object 0 never enters a part's index, so the caller's lookup refuses it.
  if (!ReadNumber(text, pos, number) || !ReadNumber(text, pos, generation) || generation != 0) return 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos < text.size() && text[pos] == 'R' ? static_cast<int>(number) : 0;
}

struct Object {
  int number = 0;
  // `end` is where the next object by offset begins, or the table's offset for the last one.
  std::size_t begin = 0, end = 0;  // "n 0 obj" up to the next object or the table
};

// One part as Qt's writer lays it out.
struct Part {
  // Points at the caller's string, which must outlive the Part.
  const std::string* bytes = nullptr;
  // Offset of the lowest object; the bytes before it are the file's head.
  std::size_t firstObject = 0;
  std::vector<Object> objects;  // in the file's order
  // Filled in `Read` after sorting, so each place refers to the sorted `objects`.
  std::map<int, std::size_t> index;  // number -> place in `objects`
  int root = 0, info = 0, pages = 0;
  std::vector<int> kids;

  std::string Text(int number) const {
    // `index.at` throws for an unknown number; `Read` checks the number before each call.
    const Object& o = objects[index.at(number)];
    return bytes->substr(o.begin, o.end - o.begin);
  }
};

// The part of an object before its stream: the dictionary, where references stand.
std::size_t HeadLength(const std::string& object) {
  const std::size_t stream = object.find(">>\nstream\n");
  // The `+ 2` keeps ">>" in the head, so the stream keyword and its data are copied untouched.
  return stream == std::string::npos ? object.size() : stream + 2;
}

// The references "n 0 R" of `head` (strings skipped) as places and numbers.
struct Reference {
  std::size_t begin, end;
  int number;
};
// Returns false only for a reference with a nonzero generation; otherwise true, even when nothing
// is found.
bool References(const std::string& head, std::size_t from, std::vector<Reference>& found) {
  for (std::size_t i = from; i < head.size();) {
    const char c = head[i];
    if (c == '(') {  // a string, with its nested brackets and escapes
      // The opening bracket itself raises `depth` to 1, so the scan ends behind the matching
      // close; a backslash skips the next character, so "\)" closes nothing.
      int depth = 0;
      for (; i < head.size(); ++i) {
        if (head[i] == '\\') {
          ++i;
        } else if (head[i] == '(') {
          ++depth;
        } else if (head[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
      continue;
    }
    // A number counts only at a token's start: in "/F12 5 0 R" the digits of F12 are passed over,
    // and only "5 0 R" is found.
    if (IsDigit(c) && (i == 0 || !IsRegular(head[i - 1]))) {
      std::size_t pos = i;
      long long number = 0, generation = 0;
      if (ReadNumber(head, pos, number) && ReadNumber(head, pos, generation)) {
        std::size_t r = pos;
        while (r < head.size() && IsBlank(head[r])) ++r;
        // The R must stand alone; "RG" or any other name beginning with R does not make a
        // reference.
        if (r < head.size() && head[r] == 'R' && (r + 1 == head.size() || !IsRegular(head[r + 1]))) {
          if (generation != 0) return false;
          found.push_back({i, r + 1, static_cast<int>(number)});
          i = r + 1;
          continue;
        }
      }
      while (i < head.size() && IsDigit(head[i])) ++i;
      continue;
    }
    ++i;
  }
  return true;
}

std::optional<Part> Read(const std::string& bytes) {
  Part part;
  part.bytes = &bytes;
  // The last "startxref" is the one that points at the table in use.
  const std::size_t startxref = bytes.rfind("startxref");
  if (startxref == std::string::npos) return std::nullopt;
  std::size_t pos = startxref + 9;
  long long table = 0;
  // The table must lie inside the file, before "startxref", and begin with "xref".
  if (!ReadNumber(bytes, pos, table) || table <= 0 || static_cast<std::size_t>(table) >= startxref ||
      bytes.compare(static_cast<std::size_t>(table), 4, "xref") != 0)
    return std::nullopt;
  pos = static_cast<std::size_t>(table) + 4;
  long long first = 0, count = 0;
  // One subsection starting at object 0, with at least the free head entry and one object, and no
  // more than ten million entries.
  if (!ReadNumber(bytes, pos, first) || first != 0 || !ReadNumber(bytes, pos, count) || count < 2 || count > 10000000)
    return std::nullopt;
  for (long long n = 0; n < count; ++n) {
    long long offset = 0, generation = 0;
    if (!ReadNumber(bytes, pos, offset) || !ReadNumber(bytes, pos, generation)) return std::nullopt;
    while (pos < bytes.size() && IsBlank(bytes[pos])) ++pos;
    if (pos >= bytes.size()) return std::nullopt;
    const char kind = bytes[pos++];
    if (kind == 'n') {
      // In-use entries need gen 0, a number other than 0 and an offset before the table; free
      // entries are only passed over.
      if (n == 0 || generation != 0 || offset <= 0 || offset >= table) return std::nullopt;
      part.objects.push_back({static_cast<int>(n), static_cast<std::size_t>(offset), 0});
    } else if (kind != 'f') {
      return std::nullopt;
    }
  }
  // The trailer must lie between the table's entries and "startxref".
  const std::size_t trailerAt = bytes.find("trailer", pos);
  if (trailerAt == std::string::npos || trailerAt > startxref) return std::nullopt;
  const std::string trailer = bytes.substr(trailerAt, startxref - trailerAt);
  // A file that continues an earlier one, or is encrypted, is not one Qt writes.
  if (trailer.find("/Prev") != std::string::npos || trailer.find("/Encrypt") != std::string::npos) return std::nullopt;
  part.root = RefAfter(trailer, "/Root");
  part.info = RefAfter(trailer, "/Info");

  // Sorted by offset, each object ends where the next begins.
  std::sort(part.objects.begin(), part.objects.end(), [](const Object& a, const Object& b) { return a.begin < b.begin; });
  if (part.objects.empty()) return std::nullopt;
  part.firstObject = part.objects.front().begin;
  for (std::size_t i = 0; i < part.objects.size(); ++i) {
    Object& o = part.objects[i];
    o.end = i + 1 < part.objects.size() ? part.objects[i + 1].begin : static_cast<std::size_t>(table);
    const std::string opening = std::to_string(o.number) + " 0 obj";
    // Each offset must really open "n 0 obj" with its own number, and a repeated number fails
    // `emplace`.
    if (o.end <= o.begin || bytes.compare(o.begin, opening.size(), opening) != 0 ||
        !part.index.emplace(o.number, i).second)
      return std::nullopt;
  }
  if (!part.index.count(part.root)) return std::nullopt;
  part.pages = RefAfter(part.Text(part.root), "/Pages");
  if (!part.index.count(part.pages)) return std::nullopt;
  const std::string pages = part.Text(part.pages);
  const std::size_t kidsAt = pages.find("/Kids");
  // A missing /Kids or '[' carries npos along, so the check below refuses the part.
  const std::size_t open = pages.find('[', kidsAt == std::string::npos ? pages.size() : kidsAt);
  const std::size_t close = pages.find(']', open == std::string::npos ? pages.size() : open);
  if (pages.find("/Type /Pages") == std::string::npos || close == std::string::npos) return std::nullopt;
  std::vector<Reference> kids;
  // Only the text between /Kids' brackets is searched, and at least one page must be there.
  if (!References(pages.substr(0, close), open + 1, kids) || kids.empty()) return std::nullopt;
  for (const Reference& kid : kids) {
    if (!part.index.count(kid.number)) return std::nullopt;
    part.kids.push_back(kid.number);
  }
  return part;
}

// The subset tag a part's fonts get, so that two parts' subsets of one font
// never share a name: "RVLA" and two letters counting the parts.
std::string FontTag(std::size_t part) {
  std::string tag = "RVLA";
  // Part 0 gives "RVLAAA+", part 27 "RVLABB+".
  tag += static_cast<char>('A' + (part / 26) % 26);
  tag += static_cast<char>('A' + part % 26);
  return tag + "+";
}

// Gives the font names behind `key` in `head` the part's subset tag.
void TagFonts(std::string& head, const char* key, const std::string& tag) {
  const std::string name = std::string(key) + " /";
  for (std::size_t at = head.find(name); at != std::string::npos; at = head.find(name, at + name.size())) {
    const std::size_t start = at + name.size();
    // Names that already begin with "RVLA" are left alone, so no tag is put in twice.
    if (head.compare(start, 4, "RVLA") == 0) continue;
    head.insert(start, tag);
  }
}

void Entry(std::string& out, std::size_t offset) {
  char line[32];
  // Ten offset digits, generation 00000, "n", a space and a newline make the 20-byte entry PDF's
  // table needs.
  std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
  out += line;
}

}  // namespace

std::optional<std::string> JoinPdfParts(const std::vector<std::string>& parts) {
  // Every part is read before anything is written, so one refused part yields nothing.
  if (parts.empty()) return std::nullopt;
  std::vector<Part> read;
  for (const std::string& bytes : parts) {
    std::optional<Part> part = Read(bytes);
    if (!part) return std::nullopt;
    read.push_back(std::move(*part));
  }
  const Part& head = read.front();

  // New numbers: the first part keeps its own; the others' objects follow,
  // their page trees' roots becoming the first part's root. Their catalogues
  // and information are left out.
  std::vector<std::map<int, int>> numbers(read.size());
  // `next` ends one past the first part's highest number: objects 1 to 9 make it 10, and the
  // second part's objects are numbered from 10 in file order.
  int next = 1;
  for (const Object& o : head.objects) {
    numbers[0][o.number] = o.number;
    next = std::max(next, o.number + 1);
  }
  for (std::size_t p = 1; p < read.size(); ++p) {
    for (const Object& o : read[p].objects) {
      // These get no new number, so any reference to them from a copied object fails the lookup
      // below and refuses the join.
      if (o.number == read[p].root || o.number == read[p].info || o.number == read[p].pages) continue;
      numbers[p][o.number] = next++;
    }
    // The other parts' page-tree roots map to the first part's, so their pages' /Parent references
    // lead to the joined tree.
    numbers[p][read[p].pages] = head.pages;
  }

  std::string out = parts.front().substr(0, head.firstObject);
  // Indexed by new number; 0 marks a number with no object written, which becomes a free entry.
  std::vector<std::size_t> offsets(static_cast<std::size_t>(next), 0);
  for (std::size_t p = 0; p < read.size(); ++p) {
    const Part& part = read[p];
    const std::string tag = FontTag(p);
    for (const Object& o : part.objects) {
      const auto renamed = numbers[p].find(o.number);
      // The page-tree root is written last, once it lists every page.
      if (renamed == numbers[p].end() || o.number == part.pages) continue;
      const std::string object = parts[p].substr(o.begin, o.end - o.begin);
      const std::size_t headLength = HeadLength(object);
      const std::string dictionary = object.substr(0, headLength);
      // Scanning starts behind "n 0 obj", so the object's own number is not read as a reference.
      const std::size_t opened = dictionary.find(" 0 obj") + 6;
      std::vector<Reference> references;
      if (!References(dictionary, opened, references)) return std::nullopt;
      std::string rewritten = std::to_string(renamed->second) + " 0 obj";
      std::size_t at = opened;
      for (const Reference& ref : references) {
        const auto target = numbers[p].find(ref.number);
        if (target == numbers[p].end()) return std::nullopt;
        // The text between references is copied as it is; each reference gets its new number.
        rewritten.append(dictionary, at, ref.begin - at);
        rewritten += std::to_string(target->second) + " 0 R";
        at = ref.end;
      }
      rewritten.append(dictionary, at, std::string::npos);
      // Each part holds its own subsets of the fonts: tagged apart, no reader takes one for another.
      TagFonts(rewritten, "/BaseFont", tag);
      TagFonts(rewritten, "/FontName", tag);
      offsets[static_cast<std::size_t>(renamed->second)] = out.size();
      out += rewritten;
      // The stream and everything after the dictionary are copied byte for byte.
      out.append(object, headLength, std::string::npos);
    }
  }

  // The page tree's root with every part's pages.
  std::string pages = head.Text(head.pages);
  const std::size_t open = pages.find('[', pages.find("/Kids"));
  const std::size_t close = pages.find(']', open);
  std::string kids = "\n";
  std::size_t count = 0;
  for (std::size_t p = 0; p < read.size(); ++p) {
    for (int kid : read[p].kids) {
      kids += std::to_string(numbers[p].at(kid)) + " 0 R\n";
      ++count;
    }
  }
  // The kids are the first part's pages, then each further part's, one per line.
  pages.replace(open + 1, close - open - 1, kids);
  const std::size_t countAt = pages.find("/Count");
  if (countAt == std::string::npos) return std::nullopt;
  std::size_t digits = countAt + 6;
  long long old = 0;
  if (!ReadNumber(pages, digits, old)) return std::nullopt;
  // /Count becomes the number of kids: parts of 4, 4 and 2 pages give "/Count 10".
  pages.replace(countAt, digits - countAt, "/Count " + std::to_string(count));
  // The last object's bytes run up to the table, so anything after its last "endobj" is cut off.
  if (pages.size() < 7 || pages.compare(pages.size() - 7, 7, "endobj\n") != 0) {
    const std::size_t end = pages.rfind("endobj");
    if (end == std::string::npos) return std::nullopt;
    pages.resize(end);
    pages += "endobj\n";
  }
  offsets[static_cast<std::size_t>(head.pages)] = out.size();
  out += pages;

  const std::size_t table = out.size();
  // One subsection from 0 to next - 1, with entry 0 as the free head.
  out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
  for (int n = 1; n < next; ++n) {
    // Numbers with no object written, such as the other parts' catalogues, are listed as free.
    if (offsets[static_cast<std::size_t>(n)] == 0)
      out += "0000000000 65535 f \n";
    else
      Entry(out, offsets[static_cast<std::size_t>(n)]);
  }
  // The trailer names only the first part's catalogue and information.
  out += "trailer\n<<\n/Size " + std::to_string(next) + "\n";
  if (head.info) out += "/Info " + std::to_string(head.info) + " 0 R\n";
  out += "/Root " + std::to_string(head.root) + " 0 R\n>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return out;
}

}  // namespace ravelin::forms
