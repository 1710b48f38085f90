// Base: the message table, the toast, and the small text helpers.
#include <random>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "game/framework/Base.h"
#include "game/framework/_ComMessage.h"

namespace {
// Ids in the order of the table's rows, which the map in _msgTbl loses by sorting its keys.
std::vector<std::string> g_msgOrder;

std::string language(const engine::Context& c) { return c.app ? c.app->language() : "English"; }

// Empty cells are kept so that columns stay in line with the header: two tabs in a row give an
// empty cell between them, and an empty line gives one empty cell.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cells;
}

// Lines end at a line feed, a carriage return or both.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      // The pair counts as one break; otherwise each such line would be followed by an empty one
      // and the line numbers in the log would be off.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  // Keeps a last line that has no line break; a text ending in a break gets no extra empty line.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Turns the two characters backslash and n, as typed in a table cell, into a real line feed.
std::string replaceLineBreaks(std::string s) {
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1))
    s.replace(at, 2, "\n");
  return s;
}

void readTable(engine::Context& c) {
  // Made present before anything can fail, so a missing table is not read again on every Msg call.
  Base::_msgTbl.emplace();
  g_msgOrder.clear();
  auto text = c.resources ? c.resources->loadText("Data/MSG_MASTER") : std::nullopt;
  if (!text) return;
  std::vector<std::string> lines = splitLines(*text);
  if (lines.empty()) return;
  std::vector<std::string> header = splitTabs(lines[0]);
  for (size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    std::vector<std::string> cells = splitTabs(lines[n]);
    std::map<std::string, std::string> row;
    // Cells beyond the header are dropped. A short row simply lacks its last columns, which Msg
    // sees as absent cells, not empty ones.
    for (size_t i = 0; i < cells.size() && i < header.size(); ++i) row[header[i]] = cells[i];
    auto idCell = row.find("ID");
    if (idCell == row.end() || idCell->second.empty()) {
      // One bad line must not cost every message after it: it is reported and skipped.
      engine::log().error("Data/MSG_MASTER line " + std::to_string(n + 1) + ": no ID cell");
      continue;
    }
    // Tested before the row is stored, so a repeated id is listed once, at its first position,
    // though it takes the last row's cells.
    if (!Base::_msgTbl->count(idCell->second)) g_msgOrder.push_back(idCell->second);
    (*Base::_msgTbl)[idCell->second] = std::move(row);  // a later row with the same id wins
  }
}
}  // namespace

// Empty until the first Msg call has read the table.
const std::vector<std::string>& Base::MessageIdsInOrder() { return g_msgOrder; }

std::string Base::Msg(const std::string& code, const std::string& def) {
  if (!_msgTbl) {
    bool present = services().resources && services().resources->hasText("Data/MSG_MASTER");
    readTable(services());
    if (!present) return "";
  }
  auto row = _msgTbl->find(code);
  if (row == _msgTbl->end()) return def;
  // Tries the cell of the current language, then Default, then def. An empty cell counts as
  // present and is returned empty, without falling through to Default.
  if (auto cell = row->second.find(language(services())); cell != row->second.end())
    return replaceLineBreaks(cell->second);
  if (auto cell = row->second.find("Default"); cell != row->second.end()) return cell->second;
  engine::log().error("Msg >- " + code + " has neither " + language(services()) + " nor Default");
  return def;
}

// Every language other than Japanese gets the English text.
std::string Base::Lan(const std::string& jp, const std::string& en) {
  return language(services()) == "Japanese" ? jp : en;
}

void Base::SetComm(const std::string& objectName, const std::string& code, const std::string& def) {
  if (auto* label = world().find(objectName).getComponent<engine::Text>())
    label->text = Msg(code, def);
}

std::string Base::Kanma(int64_t val) {
  // Both languages the game speaks group digits by three with a comma.
  bool negative = val < 0;
  // Negated as unsigned because the lowest int64_t has no positive counterpart; this way its
  // magnitude, 9223372036854775808, comes out right.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(val) : static_cast<uint64_t>(val);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in 1234567 before the 2 with six
    // left and before the 5 with three left. The i > 0 test keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string Base::USERID() {
  // A user id must differ between players, so it comes from the system's entropy, not from the
  // game's seeded random source.
  std::random_device device;
  unsigned char bytes[16];
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(device() & 0xff);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Two digits a byte, high half first, so the id is 32 hex digits without hyphens.
  for (unsigned char b : bytes) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

void Base::SetVersionInfo(const std::string& txt) {
  if (auto* label = GO(txt).getComponent<engine::Text>())
    label->text = "Version." + (services().app ? services().app->version() : std::string());
}

void Base::ReviewStart() {
  if (services().app) services().app->openUrl("market://details?id=" + services().app->packageId());
}

// The names form one path split at commas: "Canvas,Panel" opens Panel under Canvas. A name missing
// under its parent makes GO throw MissingChildError, after the sound has been requested.
void Base::ObjOpen(const std::string& names) {
  SoundOn("monyu");
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = names.find(',', start);
    parts.push_back(
        names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  GO(parts).setActive(true);
}

// Takes a single name; commas are not split here.
void Base::ObjClose(const std::string& name) {
  SoundOn("monyu");
  GO(name).setActive(false);
}

GameObject Base::Alert(const engine::Sprite* sp, const std::string& com) {
  engine::World& tree = world();
  GameObject canvas = tree.find("Canvas");
  // The toast spans the canvas, or 720 when there is none.
  float width = canvas ? canvas.size().x : 720;

  GameObject alert = tree.create("alert", canvas);
  alert.setLocalScale({1, 1, 0});
  alert.setSize({width, 50});
  alert.setLocalPosition({0, 0, 0});
  alert.addComponent<engine::Image>();
  auto* message = alert.addComponent<_ComMessage>();
  message->Alf(3);

  GameObject label = tree.create("alertcom", alert);
  auto* text = label.addComponent<engine::Text>();
  text->text = com;
  label.setLocalScale({1, 1, 0});
  label.setLocalPosition({0, -12, 0});
  label.setSize({width, 75});
  text->color = toColor("#000000", 1);
  text->fontSize = 20;
  text->alignment = engine::HAlign::Center;
  text->verticalAlignment = engine::VAlign::Middle;

  if (!sp || !*sp) {
    // Without a picture the text moves to the middle; with one it stays 12 below, leaving room for
    // the icon 37 above.
    label.setLocalPosition({0, 0, 0});
  } else {
    GameObject icon = tree.create("alerticn", alert);
    icon.addComponent<engine::Image>()->sprite = *sp;
    icon.setLocalScale({1, 1, 0});
    icon.setLocalPosition({0, 37, 0});
    icon.setSize({75, 75});
  }
  // Start's passes do not cover objects created later, so the toast is dressed here to give its
  // label the game's font. Its text stays as given, since _MsgNames holds only ids that begin with
  // an underscore.
  MyOneTimeEvent(alert);
  return alert;
}
